#pragma once
// SGP4/SDP4 as one include: the mean elements of a set (sgp4_elements.h),
// its model and the propagation to a time (sgp4_model.h), the errors
// (sgp4_error.h), and TEME to the Earth-fixed frame (teme.h).

#include "orbit/sgp4_elements.h"
#include "orbit/sgp4_error.h"
#include "orbit/sgp4_model.h"
#include "orbit/teme.h"

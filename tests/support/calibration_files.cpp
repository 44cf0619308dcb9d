/*
 * Builds the demo rotator calibrations and writes each as a file holding a single record. The
 * field offsets, record size and file name come from the record layout, so a layout change carries
 * through without edits here. Tests can pass their own calibration or take the demo one.
 */
#include "support/calibration_files.h"

#include "data/record_layouts.h"

namespace kiertola::testing {

namespace {

std::size_t at(const data::RecordLayout& layout, std::string_view field) {
    return data::fieldOf(layout, field).offset;
}

}  // namespace

antenna::AzCalibration demoAzCalibration() {
    antenna::AzCalibration az;
    // These values depend on each other: the span is 250 - 10 = 240, and 240 steps over 360
    // degrees give 0.6666667 a degree. Change them together.
    az.azRawStart = 10;
    az.azRawEnd = 250;
    az.azRawPerDegree = 0.6666667;
    az.azStartAngle = 180;
    az.azEndMargin = 2;
    az.azRawSpan = 240;
    return az;
}

antenna::ElCalibration demoElCalibration() {
    antenna::ElCalibration el;
    el.elStartElevation = 5;
    el.elMaxElevation = 90;
    el.elRawZero = 12;
    // At 90 degrees this gives raw 12 + 90 * 2.6 = 246.
    el.elRawPerDegree = 2.6;
    return el;
}

void writeAzCalibration(const TempDirectory& directory, const antenna::AzCalibration& az) {
    const data::RecordLayout& layout = data::kAzCalibrationLayout;
    RecordBuilder record(layout.recordSize);
    // Each call names its own offset, so the order of the chain does not matter.
    record.real(at(layout, "azRawStart"), az.azRawStart)
        .real(at(layout, "azRawEnd"), az.azRawEnd)
        .real(at(layout, "azRawPerDegree"), az.azRawPerDegree)
        .real(at(layout, "azStartAngle"), az.azStartAngle)
        .real(at(layout, "azSpare"), az.azSpare)
        .real(at(layout, "azEndMargin"), az.azEndMargin);
    directory.write(layout.fileName, record.bytes());
}

void writeElCalibration(const TempDirectory& directory, const antenna::ElCalibration& el) {
    const data::RecordLayout& layout = data::kElCalibrationLayout;
    RecordBuilder record(layout.recordSize);
    record.real(at(layout, "elStartElevation"), el.elStartElevation)
        .real(at(layout, "elMaxElevation"), el.elMaxElevation)
        .real(at(layout, "elRawZero"), el.elRawZero)
        .real(at(layout, "elRawPerDegree"), el.elRawPerDegree);
    directory.write(layout.fileName, record.bytes());
}

}  // namespace kiertola::testing

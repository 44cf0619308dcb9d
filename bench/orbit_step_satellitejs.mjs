// The work of one tracking step through SGP4 with satellite.js: propagate to
// a time, the Greenwich sidereal time, the Earth-fixed position and the look
// angles from the station, at successive times one second apart within the
// day after the epoch (the element set of orbit_step_bench.cpp's ISS case).
// Prints "<name> <nanoseconds per step>" lines.
import * as satellite from 'satellite.js';

const line1 = '1 25544U 98067A   26315.85209533  .00008096  00000+0  15318-3 0  9995';
const line2 = '2 25544  51.6324 289.3631 0007313  15.2015 344.9192 15.49321770594642';
const satrec = satellite.twoline2satrec(line1, line2);
const observer = {
  latitude: satellite.degreesToRadians(60.2),
  longitude: satellite.degreesToRadians(24.9),
  height: 0.03,
};
const epochMs = Date.UTC(2026, 0, 1) + (315.85209533 - 1) * 86400e3;
const daySteps = 86400;

let sink = 0;

// The library's own entry: propagate(satrec, Date) and gstime(Date).
function byDate(steps) {
  for (let i = 0; i < steps; i++) {
    const date = new Date(epochMs + (i % daySteps) * 1000);
    const state = satellite.propagate(satrec, date);
    const gmst = satellite.gstime(date);
    const look = satellite.ecfToLookAngles(observer, satellite.eciToEcf(state.position, gmst));
    sink += look.elevation + look.azimuth;
  }
}

// The lean path: sgp4 in minutes since epoch and gstime of a Julian date, no
// Date objects.
function byMinutes(steps) {
  const epochJd = satrec.jdsatepoch + (satrec.jdsatepochF || 0);
  for (let i = 0; i < steps; i++) {
    const seconds = i % daySteps;
    const state = satellite.sgp4(satrec, seconds / 60);
    const gmst = satellite.gstime(epochJd + seconds / 86400);
    const look = satellite.ecfToLookAngles(observer, satellite.eciToEcf(state.position, gmst));
    sink += look.elevation + look.azimuth;
  }
}

function nanosecondsPerStep(work) {
  work(200000);  // let the JIT settle
  let best = Infinity;
  for (let round = 0; round < 5; round++) {
    const steps = 400000;
    const start = process.hrtime.bigint();
    work(steps);
    const elapsed = Number(process.hrtime.bigint() - start);
    best = Math.min(best, elapsed / steps);
  }
  return best;
}

console.log(`satellitejs_propagate_date ${nanosecondsPerStep(byDate).toFixed(1)}`);
console.log(`satellitejs_sgp4_minutes ${nanosecondsPerStep(byMinutes).toFixed(1)}`);
if (!Number.isFinite(sink)) process.exit(1);

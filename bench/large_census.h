#pragma once

class QApplication;

namespace korindala::bench {

// The large fokontany: 6 000 households, 30 000 residents (3 000 of them with a JPEG photo of
// about 40 KB), 20 000 movements, 20 000 documents and 50 000 cash entries. Built once and kept
// in the temporary folder between runs; points the data folder at it. False when it could not
// be built.
bool ensure_large_census();

// The one application object of the benchmarks that draw screens (offscreen).
QApplication& bench_app();

}  // namespace korindala::bench

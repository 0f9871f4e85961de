#pragma once

#include <QString>

namespace korindala::samples {

// Settings images drawn on the spot, as data URLs. The logos and the signature and stamp have
// transparent backgrounds, like the scans offices usually load; the centre logo is a JPEG.
QString left_logo_url();
QString center_logo_url();
QString right_logo_url();
QString signature_url();
QString stamp_url();

}  // namespace korindala::samples

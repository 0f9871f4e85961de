#pragma once

#include "foundation/form_records.h"

namespace korindala::census {

using foundation::column_list;
using foundation::column_params;
using foundation::FormValues;
using foundation::overlay;
using foundation::SaveResult;

}  // namespace korindala::census

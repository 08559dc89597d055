// Ids of the product's two field types. Constants with internal linkage: a source
// file that includes this header holds copies of its own, built when the module loads.
#pragma once

#include <comdef.h>

namespace FieldTypeIds {

static const _bstr_t SimpleField(L"TAVO.SimpleField.1");
static const _bstr_t DateTimeField(L"TAVO.DateTimeField.1");

}  // namespace FieldTypeIds

#include "../../productcommon/constants/TextCopies02.cpp"

#include "Vocabulary.h"

std::vector<PermissionMask> GetSharePointPermissionMasks()
{
    std::vector<PermissionMask> masks;
    for (const SharePointPermissionMask& entry : SharePointPermissionMasks)
        masks.push_back({entry.Name, entry.Mask});
    return masks;
}

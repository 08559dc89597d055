#include "../../productcommon/constants/TextCopies15.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile15()
{
    return {
        {15, Empty, false},
    };
}

#include "../../productcommon/constants/TextCopies03.cpp"

#include "Vocabulary.h"

std::vector<OwnText> OwnTextsOfFile03()
{
    return {
        {3, Empty1, false},
        {3, Empty2, false},
        {3, Empty3, false},
    };
}

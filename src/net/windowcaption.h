#pragma once
// The caption in the main window's title bar, as the internet client and the server browser
// set it. The main window implements it; tests record the text.

#include "common/bytes.h"

namespace kalvon {

class WindowCaption {
public:
    virtual ~WindowCaption() = default;
    virtual void setCaption(BytesView caption) = 0;
};

} // namespace kalvon

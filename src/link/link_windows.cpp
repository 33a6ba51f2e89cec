/*
 * Keeps the single LinkWindows that currentLinkWindows hands out, starting from a default whose
 * every method does nothing.
 */
#include "link/link_windows.h"

namespace {

class SilentLinkWindows : public LinkWindows {
public:
    void showConnectionWait() override {}
    void closeConnectionWait() override {}
    void showCommError(const std::string&) override {}
    void refreshProgress() override {}
};

SilentLinkWindows silent;
LinkWindows* installed = &silent;

}  // namespace

LinkWindows& currentLinkWindows() {
    return *installed;
}

void installLinkWindows(LinkWindows* windows) {
    // A null argument restores the default, so currentLinkWindows never dereferences null.
    installed = windows ? windows : &silent;
}

#include <gtest/gtest.h>

#include "platform/backend/desktop/Browser.h"

namespace sparvo {
namespace {

TEST(Browser, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(Browser::IsWebAddress("https://example.com/privacy"));
    EXPECT_FALSE(Browser::IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(Browser::IsWebAddress("https://a.com/\n--help"));
    EXPECT_FALSE(Browser::IsWebAddress("/home/user/app.desktop"));
    EXPECT_FALSE(Browser::OpenUrl("javascript:alert(1)"));
}

}  // namespace
}  // namespace sparvo

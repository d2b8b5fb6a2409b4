// The hotkey catalogue: its registration groups split the built-in hotkeys between them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "hotkey/catalogue.h"

namespace tavrel_desktop::hotkey {
namespace {

// Counts how often each catalogue name turns up across the three registration groups, then pins
// the order in which a group hands out its entries. Both tests read plain catalogue data and need
// no desktop or stored table. Adding a hotkey changes a group's size here, and adding it early in
// the start group also shifts the positions checked by the second test.
TEST(HotkeyCatalogue, EveryBuiltInHotkeyBelongsToExactlyOneGroup) {
    std::map<std::string, int> groups_of;
    for (const HotkeyEntry& entry : hotkey_catalogue()) groups_of[std::string(entry.name)] = 0;
    // The map folds equal names together, so the sizes match only when all names differ.
    ASSERT_EQ(groups_of.size(), hotkey_catalogue().size()) << "a name is in the catalogue twice";

    // 19 + 4 + 8 makes the 31 rows that the command tests expect.
    const std::pair<Registration, std::size_t> groups[] = {
        {Registration::AtStart, 19}, {Registration::WhileCanvas, 4}, {Registration::SingleKey, 8}};
    for (const auto& [when, size] : groups) {
        const auto group = hotkeys_registered(when);
        EXPECT_EQ(group.size(), size);
        for (std::size_t i = 0; i < group.size(); ++i) {
            ++groups_of[std::string(group[i].name)];
            // A longer default would be grabbed from every program instead of heard by the page.
            if (when == Registration::SingleKey) {
                EXPECT_EQ(group[i].chord->size(), 1u) << group[i].name;
            }
            // The rank counts within its group and starts again at 0 for the next one.
            EXPECT_EQ(group[i].rank, static_cast<int>(i)) << group[i].name << ": ranks run 0, 1, 2...";
        }
    }
    for (const auto& [name, count] : groups_of) EXPECT_EQ(count, 1) << name;
}

TEST(HotkeyCatalogue, TheGroupsKeepTheirRegistrationOrder) {
    auto names = [](Registration when) {
        std::vector<std::string_view> out;
        for (const HotkeyEntry& entry : hotkeys_registered(when)) out.push_back(entry.name);
        return out;
    };
    // Positions count from 0, so index 7 is the eighth hotkey of the group.
    const auto at_start = names(Registration::AtStart);
    EXPECT_EQ(
        (std::vector<std::string_view>(at_start.begin(), at_start.begin() + 3)),
        (std::vector<std::string_view>{"hotkey_screenshot", "hotkey_cursor_toggle", "hotkey_tool_darw"}));
    EXPECT_EQ(at_start[7], "hotkey_tool_line");
    EXPECT_EQ(at_start[8], "hotkey_tool_ellipse");
    EXPECT_EQ(at_start.back(), "hotkey_toolbar_toggle");
    EXPECT_EQ(names(Registration::WhileCanvas),
              (std::vector<std::string_view>{"hotkey_tool_undo", "hotkey_tool_clear", "hotkey_tool_mouse",
                                             "hotkey_screenshot_save"}));
}

}  // namespace
}  // namespace tavrel_desktop::hotkey

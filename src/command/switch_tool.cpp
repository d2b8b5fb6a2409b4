#include "command/switch_tool.h"

#include "command/toolbar.h"
#include "fw/failure.h"
#include "window/labels.h"
#include "window/page_scripts.h"

namespace tavrel_desktop::command {

void switch_toolbar_tool(const fw::AppHandle& app, std::string_view name, bool expand_first) {
    const auto toolbar = app.get_window(window::label::toolbar);
    if (!toolbar) return;
    if (expand_first) {
        try {
            set_toolbar_expand(app, true);
        } catch (const fw::Failure&) {
            // The tool is switched whether or not the toolbar could expand.
        }
    }
    toolbar->eval(window::switch_tool_script(name));
}

}  // namespace tavrel_desktop::command

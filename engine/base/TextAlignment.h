#pragma once

namespace eng {

// How text sits in its text area; shared by the scene's labels and the widgets.
enum class TextHAlignment { left, center, right };
enum class TextVAlignment { top, center, bottom };

} // namespace eng

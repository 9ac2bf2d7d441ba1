#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {
class Widget;
class WidgetLayer;
} // namespace eng

// The ranking screen on the hub: the layout "ui/rank/rank.ExportJson" in a
// widget layer of its own, a child of the hub under NodeTag (it is no panel
// of the registry); the ranking logic finds it there and fills it with each
// page.
class RankLayer : public eng::Layer
{
public:
	static constexpr const char *LayoutFile = "ui/rank/rank.ExportJson";
	static constexpr int NodeTag = 2101;

	// Null when the layout cannot be read.
	static eng::RefPtr<RankLayer> create();

	bool init() override;

	eng::Widget *getRoot() const { return root; }

private:
	eng::RefPtr<eng::WidgetLayer> widgets;
	eng::RefPtr<eng::Widget> root;
};

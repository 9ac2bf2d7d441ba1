/*
 * Loads the ranking layout into a widget layer of its own and tags the screen so that it can be
 * found; it draws no rows itself.
 */
#include "Classes/social/RankLayer.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetLayer.h"

eng::RefPtr<RankLayer> RankLayer::create()
{
	return eng::Node::make<RankLayer>();
}

bool RankLayer::init()
{
	if(!eng::Layer::init())
		return false;
	root = eng::LayoutReader::loadFromFile(LayoutFile);
	if(!root)
		return false;
	widgets = eng::WidgetLayer::create();
	addChild(widgets);
	widgets->addWidget(root);
	setTag(NodeTag);
	return true;
}

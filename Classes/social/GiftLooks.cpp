#include "Classes/social/GiftLooks.h"

#include "Classes/core/CardLooks.h"
#include "Classes/core/LanguageConfig.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <limits>

namespace GiftLooks {

eng::RefPtr<eng::Layout> AddLayout(eng::WidgetLayer &into, const char *file)
{
	eng::RefPtr<eng::Layout> root = eng::LayoutReader::loadFromFileAs<eng::Layout>(file);
	if(root)
		into.addWidget(root);
	return root;
}

void OnTap(eng::Widget *root, const char *name, const char *file, std::function<void(eng::Widget *)> tap)
{
	if(eng::Widget *widget = eng::findWidget<eng::Widget>(root, name))
		widget->addTapListener(std::move(tap));
	else
		eng::log("%s has no \"%s\"", file, name);
}

void StyleByQuality(eng::ImageView *frame, eng::Text *caption, int quality)
{
	const CardLooks::ItemLook *look = CardLooks::ItemLookOf(quality);
	if(!look)
		return;
	if(frame)
		frame->loadTexture(look->frame);
	if(caption)
		caption->setColor(look->colour);
}

void SetClaimable(eng::Widget *button, bool claimable)
{
	if(!button)
		return;
	button->setBright(claimable);
	button->setEnabled(claimable);
	button->setTouchEnabled(claimable);
}

uint32_t Raised(uint32_t held, uint32_t granted)
{
	const uint32_t room = std::numeric_limits<uint32_t>::max() - held;
	return granted > room ? std::numeric_limits<uint32_t>::max() : held + granted;
}

std::string Cut(const std::string &text, size_t bytes)
{
	if(text.size() <= bytes)
		return text;
	return text.substr(0, util::characterStart(text, bytes));
}

void Notice(const char *key)
{
	SystemLayer::GetInstance()->MsgBox(LanguageConfig::GetInstance()->FindLang(key), NetManager::NoticeTitle);
}

} // namespace GiftLooks

#include "Classes/cards/CardsUi.h"

#include "Classes/core/CardLooks.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/SystemLayer.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>

namespace CardsUi {

eng::RefPtr<eng::Layout> LoadRoot(eng::WidgetLayer *layer, const char *file)
{
	eng::RefPtr<eng::Layout> root = eng::LayoutReader::loadFromFileAs<eng::Layout>(file);
	if(root && layer)
		layer->addWidget(root);
	return root;
}

eng::Widget *Find(eng::Widget *root, const std::string &name, const char *file)
{
	eng::Widget *found = root ? root->findByName(name) : nullptr;
	if(!found)
		eng::log("%s has no \"%s\"", file, name.c_str());
	return found;
}

void SetText(eng::Widget *root, const std::string &name, const std::string &text, const char *file)
{
	if(auto *label = Find<eng::Text>(root, name, file))
		label->setText(text);
}

void SetImage(eng::Widget *root, const std::string &name, const std::string &path, const char *file)
{
	if(path.empty())
		return;
	if(auto *image = Find<eng::ImageView>(root, name, file))
		image->loadTexture(path);
}

void SetText(eng::Widget *root, const std::string &name, const std::string &text, const eng::Color3B &colour,
	const char *file)
{
	if(auto *label = Find<eng::Text>(root, name, file))
	{
		label->setText(text);
		label->setColor(colour);
	}
}

void Show(eng::Widget *root, const std::string &name, bool shown, const char *file)
{
	if(eng::Widget *widget = Find(root, name, file))
		widget->setVisible(shown);
}

void OnTap(eng::Widget *root, const std::string &name, const char *file, eng::Widget::TapListener handler)
{
	if(eng::Widget *widget = Find(root, name, file))
		widget->addTapListener(std::move(handler));
}

std::string OfQuality(uint32_t quality, const char *const (&paths)[4])
{
	return quality >= 1 && quality <= 4 ? paths[quality - 1] : std::string();
}

std::string CardFramePath(int quality)
{
	static const char *const frames[] = {"ui/common/pic_card_white.png", "ui/common/pic_card_green.png",
		"ui/common/pic_card_bule.png", "ui/common/pic_card_purple.png"};
	return OfQuality(static_cast<uint32_t>(std::max(0, quality)), frames);
}

eng::Color3B SkillNameColour(int quality)
{
	return quality == 1 ? eng::Color3B(0, 0, 0) : CardLooks::Unpack(CardLooks::GetColorByQuality(quality));
}

std::string SkillIconPath(const std::string &icon)
{
	return "icon/skillIcon/" + icon + ".png";
}

std::string PortraitPath(const std::string &icon, const char *folder)
{
	return folder + icon + ".png";
}

void Notice(const std::string &key)
{
	SystemLayer::GetInstance()->MsgBox(key, NetManager::NoticeTitle);
}

bool Done(bool present, uint32_t result, const char *onOne, const char *onOther)
{
	if(!present)
		return false;
	if(result == 0)
		return true;
	const char *key = result == 1 ? onOne : onOther;
	if(key)
		Notice(key);
	return false;
}

} // namespace CardsUi

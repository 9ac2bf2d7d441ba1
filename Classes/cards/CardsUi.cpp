#include "Classes/cards/CardsUi.h"

#include "Classes/core/NetManager.h"
#include "Classes/core/SystemLayer.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace CardsUi {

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

void OnTap(eng::Widget *root, const std::string &name, const char *file, eng::Widget::TapListener handler)
{
	if(eng::Widget *widget = Find(root, name, file))
		widget->addTapListener(std::move(handler));
}

std::string OfQuality(uint32_t quality, const char *const (&paths)[4])
{
	return quality >= 1 && quality <= 4 ? paths[quality - 1] : std::string();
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

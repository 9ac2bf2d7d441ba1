#include "Classes/campaign/campaignUi.h"

#include "Classes/core/LangFormat.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

eng::Widget *FindInLayout(eng::Widget *root, const char *name, const char *file)
{
	eng::Widget *found = root ? root->findByName(name) : nullptr;
	if(!found)
		eng::log("%s has no \"%s\"", file, name);
	return found;
}

eng::RefPtr<eng::Layout> LoadPanelLayout(eng::WidgetLayer &into, const char *file,
	std::function<void(eng::Widget *)> close)
{
	eng::RefPtr<eng::Layout> root = eng::LayoutReader::loadFromFileAs<eng::Layout>(file);
	if(!root)
		return nullptr;
	into.addWidget(root);
	if(eng::Widget *button = FindInLayout(root, "btn_close", file))
		button->addTapListener(std::move(close));
	return root;
}

void ShowBalances(eng::Widget *root, const char *file)
{
	const PlayerCard *player = PlayerCard::GetAttribute();
	if(auto *label = FindInLayout<eng::Text>(root, "label_gold", file))
		label->setText(util::toString(player->money));
	if(auto *label = FindInLayout<eng::Text>(root, "label_copper", file))
		label->setText(util::toString(player->gold));
}

bool CanPayEnergy(int32_t cost)
{
	if(PlayerCard::GetAttribute()->energy >= static_cast<uint32_t>(cost))
		return true;
	SystemLayer::GetInstance()->MsgBox(LangFormat::Lang(LangFormat::EnergyLess, cost), NetManager::NoticeTitle);
	return false;
}

std::string ItemName(uint32_t id)
{
	return "item_" + util::toString(id);
}

std::string QualityFrame(int quality)
{
	return quality >= 1 && quality <= 4 ? util::GetFrameByQuality(quality) : std::string();
}

bool QualityColour(int quality, eng::Color3B &colour)
{
	if(quality < 1 || quality > 4)
		return false;
	colour = util::GetColorByQuality(quality);
	return true;
}

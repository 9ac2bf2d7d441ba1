/*
 * Asks for pages of the ranking and draws each reply on the ranking screen. request notes the
 * wanted page before sending, and rspRankList takes that note as the page shown, because it reads
 * no page number from the reply. The reply handler opens the screen if needed, clears the old rows
 * and clones a new one per player. A row's buttons find their player through the row's id label
 * and pass the role on to EnyuanLogic.
 */
#include "Classes/social/RankLogic.h"

#include "Classes/core/Hub.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/RankLayer.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Text.h"

#include "Cmd.CS.pb.h"

#include <memory>

namespace {

using LayoutFill::SetText;

// The first page's first rows stand out: yellow, light orange, orange, then white.
constexpr eng::Color3B TopColours[] = {{255, 255, 0}, {255, 204, 153}, {255, 153, 102}};
constexpr eng::Color3B OtherColour = {255, 255, 255};
constexpr const char *RowLabels[] = {"lab_paiming", "lab_name", "lab_id", "lab_lv", "lab_zhandouli"};

// The role of the row holding a tapped button.
uint32_t RowRole(eng::Widget *sender)
{
	// Only the direct parent is looked at, so the button must sit immediately inside its row. A
	// missing row or label gives role 0.
	auto *row = sender ? dynamic_cast<eng::Widget *>(sender->getParent()) : nullptr;
	auto *id = eng::findWidget<eng::Text>(row, "lab_id");
	return id ? static_cast<uint32_t>(util::toInt(id->getText())) : 0;
}

} // namespace

void RankLogic::request(int32_t wanted)
{
	requestedPage = wanted;
	auto request = std::make_unique<Common::ViewRankReq>();
	request->set_page(static_cast<uint32_t>(wanted));
	NetManager::GetInstance()->sendMsg(Common::MSG_VIEWRANKREQ, std::move(request));
}

void RankLogic::reqRankList()
{
	request(1);
}

void RankLogic::nextPage(eng::Widget *)
{
	// A page of 3 rows is the end of the list. A full page of 5 still asks for the next one, even
	// if the ranking happens to end there.
	if(rowCount < RowsPerPage || page >= LastPage)
		return;
	request(page + 1);
}

void RankLogic::lastPage(eng::Widget *)
{
	if(page <= 1)
		return;
	request(page - 1);
}

RankLayer *RankLogic::getScreen()
{
	Hub *hub = Hub::Current();
	// The type is checked along with the tag, so a different node under the same tag counts as no
	// screen.
	return hub ? dynamic_cast<RankLayer *>(hub->getChildByTag(RankLayer::NodeTag)) : nullptr;
}

void RankLogic::rspRankList(const Common::ViewRankRsp &msg)
{
	RankLayer *screen = getScreen();
	if(!screen)
	{
		Hub *hub = Hub::Current();
		eng::RefPtr<RankLayer> opened = hub ? RankLayer::create() : nullptr;
		// Leaving before the page is updated keeps the paging state as it was when no screen can
		// be opened.
		if(!opened)
			return;
		// The hub holds the screen from here on, so the plain pointer stays valid after the local
		// reference ends with this block.
		hub->addChild(opened);
		screen = opened.get();
	}
	// The page the reply answers is the one shown from now on.
	page = requestedPage;
	eng::Widget *root = screen->getRoot();
	LayoutFill::OnTap(root, "btn_close", [this](eng::Widget *sender) { removeView(sender); });
	LayoutFill::OnTap(root, "btn_next", [this](eng::Widget *sender) { nextPage(sender); });
	LayoutFill::OnTap(root, "btn_last", [this](eng::Widget *sender) { lastPage(sender); });

	// The template comes before the list in the layout, so its clones, named
	// alike, are never taken for it.
	eng::RefPtr<eng::Widget> rowTemplate = eng::findWidget<eng::Widget>(root, "img_line");
	eng::Widget *list = eng::findWidget<eng::Widget>(root, "list_panel");
	if(rowTemplate)
		rowTemplate->setVisible(false);
	if(list)
		list->removeAllChildren();
	// The count comes from the reply and not from the rows drawn, because nextPage judges by it
	// whether more can follow.
	rowCount = msg.ranks_size();
	for(int32_t i = 0; i < rowCount && list && rowTemplate; ++i)
	{
		const Common::StRankInfo &rank = msg.ranks(i);
		RankListInfo info;
		info.rname = rank.rname();
		info.rid = rank.rid();
		info.level = rank.level();
		info.fighting = rank.fighting();
		updatCurrentViewInfo(list, rowTemplate, info, i);
	}
	SetText(root, "lab_page", util::toString(page) + "/" + util::toString(LastPage));
}

void RankLogic::updatCurrentViewInfo(eng::Widget *list, eng::Widget *rowTemplate, const RankListInfo &info, int32_t index)
{
	eng::RefPtr<eng::Widget> row = rowTemplate->clone();
	if(!row)
		return;
	// The template was hidden before it was cloned, so the copy has to be shown explicitly.
	row->setVisible(true);
	// The index starts at 0: on page 3 the first row gets 0 + 15 - 4 = 11 and the fifth gets 15.
	// The page must already be the new one here.
	SetText(row, "lab_paiming", util::toString(index + RowsPerPage * page - (RowsPerPage - 1)));
	SetText(row, "lab_name", info.rname);
	SetText(row, "lab_id", util::toString(static_cast<int>(info.rid)));
	SetText(row, "lab_lv", util::toString(static_cast<int>(info.level)));
	SetText(row, "lab_zhandouli", util::toString(static_cast<int>(info.fighting)));

	// The befriend and spar buttons are offered only on the rows of other players.
	const bool own = info.rid == PlayerCard::GetAttribute()->playerid;
	for(const char *name : {"btn_add", "btn_qiecuo"})
		LayoutFill::Offer(eng::findWidget<eng::Widget>(row, name), !own);
	LayoutFill::OnTap(row, "btn_add", [this](eng::Widget *sender) { addFriend(sender); });
	LayoutFill::OnTap(row, "btn_qiecuo", [this](eng::Widget *sender) { qieCuo(sender); });

	// Rows go downwards: index 4 stands at y = 500 - 320 = 180 and waits 0.2 seconds before it
	// fades in.
	row->setPosition(RowX, FirstRowY - RowStep * static_cast<float>(index));
	list->addChild(row);
	addAnimation(row, FadeDelayStep * static_cast<float>(index));
	if(page != 1)
		return;
	// The table has three colours, so the index is compared before it is used. Later pages have
	// left already and keep the template's colours.
	const eng::Color3B colour = index < 3 ? TopColours[index] : OtherColour;
	for(const char *name : RowLabels)
		if(auto *label = eng::findWidget<eng::Text>(row, name))
			label->setColor(colour);
}

void RankLogic::addAnimation(eng::Widget *row, float delay)
{
	// The row is made transparent first, so it stays unseen during its delay. The fifth row is
	// fully visible after 0.2 + 0.2 = 0.4 seconds.
	row->setOpacity(0);
	row->runAction(
		eng::Sequence::create({eng::DelayTime::create(delay).get(), eng::FadeTo::create(FadeSeconds, 255).get()}).get());
}

void RankLogic::removeView(eng::Widget *)
{
	// Frees the screen: the last thing done.
	if(RankLayer *screen = getScreen())
		screen->removeFromParent();
}

void RankLogic::addFriend(eng::Widget *sender)
{
	// Nothing is filtered here: a role of 0 from a row without its id label is passed on as well.
	EnyuanLogic::GetInstance()->RequestAddfriend(RowRole(sender));
}

void RankLogic::qieCuo(eng::Widget *sender)
{
	EnyuanLogic::GetInstance()->RequestQiecuo(RowRole(sender));
}

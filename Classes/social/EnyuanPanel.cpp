/*
 * Draws the friends, enemies, friend requests and search results as rows cloned from a layout file
 * per kind. The three lists go through Rebuild, which empties a list and lets a callback fill each
 * row; RoleRow supplies the parts the kinds share, and RowButton stores the role id on each button
 * as text. A tap reads that text back, either in EnyuanLogic by way of Ask or in a handler here.
 * Rows are drawn from PlayerCard's maps, so those have to be up to date before a Show method is
 * called. ShowPage decides which of the four pages is visible.
 */
#include "Classes/social/EnyuanPanel.h"

#include "Classes/core/CardLooks.h"
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NetManager.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/ResPaths.h"
#include "Classes/core/SystemLayer.h"
#include "Classes/core/util.h"
#include "Classes/social/LeaveMessage.h"
#include "Classes/social/WidgetFill.h"
#include "Classes/social/XianZhanLogic.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLayer.h"

namespace {

using LayoutFill::OnTap;
using LayoutFill::SetImage;
using LayoutFill::SetText;

// A role's row: its name, in its head card's quality colour, and level,
// the head card's background, portrait and race icon, and every button
// carrying the role id.
eng::RefPtr<eng::Widget> RoleRow(eng::Widget *rowTemplate, uint32_t roleid, uint32_t cid, const std::string &name,
	uint32_t level, const char *nameLabel, bool coloured)
{
	// A missing template or a failed clone gives null, and the callers then skip this role.
	eng::RefPtr<eng::Widget> row = rowTemplate ? rowTemplate->clone() : nullptr;
	if(!row)
		return nullptr;
	row->setName("item_" + util::toString(roleid));
	// A card the table lacks leaves the template's look.
	const CardsItem head = CardsItemConfig::GetInstance()->FindCards(cid);
	SetImage(row, "pic_cardbox_blue", CardLooks::getCardbgPath(static_cast<int>(head.quality)));
	// Without this test an empty icon would ask for a picture named just ".png".
	if(!head.icon.empty())
		SetImage(row, "icon_hero_male", ResPaths::BigHeadFolder + head.icon + ".png");
	SetImage(row, "pic_pro", CardLooks::GetIconPath(static_cast<int>(head.race)));
	// The label's name is a parameter because the search row calls it "label_name" and the other
	// rows "label_hero_name".
	if(auto *label = eng::findWidget<eng::Text>(row, nameLabel))
	{
		label->setText(name);
		if(coloured)
			label->setColor(CardLooks::Unpack(CardLooks::GetColorByQuality(static_cast<int>(head.quality))));
	}
	SetText(row, "label_lv", util::toString(level));
	return row;
}

// A row button's request, made by the social logic when the button is tapped.
std::function<void(eng::Widget *)> Ask(void (EnyuanLogic::*request)(eng::Widget *))
{
	// The parameter type picks the widget overload where EnyuanLogic has two, as with
	// RequestQiecuo and RequestAddfriend. The instance is looked up at the tap, not when the row
	// is built.
	return [request](eng::Widget *sender) { (EnyuanLogic::GetInstance()->*request)(sender); };
}

// Binds a row's button and gives it the row's role id.
void RowButton(eng::Widget *row, const char *name, uint32_t roleid, std::function<void(eng::Widget *)> handler)
{
	// The id is written in decimal, the form RoleIdOf parses back on a tap. A row without this
	// button is left as it is.
	if(eng::Widget *button = OnTap(row, name, std::move(handler)))
		button->setUserText(util::toString(roleid));
}

// A list rebuilt from a map of roles, rows 235 apart along x.
template <class Map, class Fill>
void Rebuild(eng::ScrollView *list, const char *file, const Map &roles, Fill fill)
{
	if(!list)
		return;
	// Cleared before the early return below, so an empty map leaves an empty list and not the old
	// rows.
	list->removeAllChildren();
	// Sized from the number of roles: 3 roles give 705 by 480.
	list->setInnerContainerSize(
		eng::Size(EnyuanPanel::RowStep * static_cast<float>(roles.size()), EnyuanPanel::ListHeight));
	eng::RefPtr<eng::Widget> rowTemplate = roles.empty() ? nullptr : eng::LayoutReader::loadFromFile(file);
	if(!rowTemplate)
		return;
	float x = 0;
	for(const auto &entry : roles)
	{
		eng::RefPtr<eng::Widget> row = fill(rowTemplate.get(), entry.second);
		// A row that could not be built takes no place, as x moves on just for rows that were
		// added.
		if(!row)
			continue;
		row->setPosition(x, 0);
		list->addChild(row);
		x += EnyuanPanel::RowStep;
	}
}

} // namespace

EnyuanPanel::EnyuanPanel() = default;
EnyuanPanel::~EnyuanPanel() = default;

bool EnyuanPanel::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, LayoutFile);
	// The panel stays open without its widgets. Rebuild, ShowPage and ShowSearchResult test for
	// null pages for this reason.
	if(!root)
		return true;
	friendList = eng::findWidget<eng::ScrollView>(root, "friend_panel");
	enemyList = eng::findWidget<eng::ScrollView>(root, "choudi_panel");
	requestList = eng::findWidget<eng::ScrollView>(root, "yaoqing_panel");
	findPage = eng::findWidget<eng::Widget>(root, "find_panel");

	OnTap(root, "btn_close", [this](eng::Widget *sender) { ClosePanel(sender); });
	OnTap(root, "btn_friend", [this](eng::Widget *sender) { OnClickFriend(sender); });
	OnTap(root, "btn_choudi", [this](eng::Widget *sender) { OnClickChoudi(sender); });
	OnTap(root, "btn_yaoqing", [this](eng::Widget *sender) { OnClickYaoqing(sender); });
	OnTap(root, "btn_find", [this](eng::Widget *sender) { OnClickFind(sender); });
	// Looked up inside the find page, so findPage has to be set first.
	OnTap(findPage, "btn_ck", [this](eng::Widget *sender) { GetInput(sender); });

	// The balances when the panel opened.
	LayoutFill::ShowBalances(root, nullptr);

	// The starting tab is marked by hand, since no tap has happened yet. ShowFriend then brings up
	// the matching page.
	TabBrightByName(eng::findWidget<eng::Widget>(root, "btn_friend"), ResPaths::EnyuanTabFriendSelected);
	ShowFriend();
	return true;
}

void EnyuanPanel::TabBrightByName(eng::Widget *tab, const std::string &path)
{
	WidgetFill::MarkTab(root, tab, path, tabHighlight, HighlightZ);
}

void EnyuanPanel::ShowPage(eng::Widget *page)
{
	// Pages the layout lacks are skipped. If page itself is null, it matches none of the others
	// and they are all hidden.
	for(eng::Widget *each : {static_cast<eng::Widget *>(friendList.get()), static_cast<eng::Widget *>(enemyList.get()),
			static_cast<eng::Widget *>(requestList.get()), findPage.get()})
		if(each)
		{
			each->setVisible(each == page);
			if(each == page)
				each->setZOrder(ShownPageZ);
		}
}

void EnyuanPanel::ShowFriend()
{
	// Brings its own page to the front, unlike ShowReq and ShowEnemy, which rebuild rows and leave
	// visibility to their tab handlers.
	ShowPage(friendList);
	Rebuild(friendList, FriendFile, PlayerCard::GetAttribute()->friendMap,
		[this](eng::Widget *rowTemplate, const FriendReq &friendRole) {
			eng::RefPtr<eng::Widget> row = RoleRow(rowTemplate, friendRole.id, friendRole.cid, friendRole.name,
				friendRole.lv, "label_hero_name", true);
			// Returning the null row makes Rebuild pass over this friend.
			if(!row)
				return row;
			SetText(row, "power_num", util::toString(friendRole.fighting));
			RowButton(row, "btn_qiecuo", friendRole.id, Ask(&EnyuanLogic::RequestQiecuo));
			RowButton(row, "btn_liuyan", friendRole.id, [this](eng::Widget *sender) { LeaveMsg(sender); });
			if(eng::Widget *write = eng::findWidget<eng::Widget>(row, "btn_liuyan"))
				write->setTouchEnabled(true);
			RowButton(row, "btn_chakan", friendRole.id, [this](eng::Widget *sender) { RequestCheck(sender); });
			RowButton(row, "btn_shanchu", friendRole.id, Ask(&EnyuanLogic::RequestDelete));
			return row;
		});
}

void EnyuanPanel::ShowReq()
{
	// Changes rows but not pages, so a reply can refresh the requests while another tab is in
	// front.
	Rebuild(requestList, RequestFile, PlayerCard::GetAttribute()->friendReqMap,
		[](eng::Widget *rowTemplate, const FriendReq &request) {
			eng::RefPtr<eng::Widget> row =
				RoleRow(rowTemplate, request.id, request.cid, request.name, request.lv, "label_hero_name", true);
			if(!row)
				return row;
			RowButton(row, "btn_tongyi", request.id, Ask(&EnyuanLogic::RequestAgree));
			RowButton(row, "btn_jvjue", request.id, Ask(&EnyuanLogic::RequestRefuse));
			return row;
		});
}

void EnyuanPanel::ShowEnemy()
{
	Rebuild(enemyList, EnemyFile, PlayerCard::GetAttribute()->enemyMap,
		[](eng::Widget *rowTemplate, const Enemy &enemy) {
			eng::RefPtr<eng::Widget> row =
				RoleRow(rowTemplate, enemy.id, enemy.cid, enemy.name, enemy.lv, "label_hero_name", true);
			// The same null check as for friends: the row is handed back empty and Rebuild skips
			// it.
			if(!row)
				return row;
			SetText(row, "label_rank", util::toString(enemy.rank));
			SetText(row, "power_num", util::toString(enemy.fighting));
			RowButton(row, "btn_qiecuo", enemy.id, Ask(&EnyuanLogic::RequestQiecuo));
			return row;
		});
}

void EnyuanPanel::ShowSearchResult()
{
	if(!findPage)
		return;
	// The last search's rows go: a search that finds nobody shows nobody.
	for(const eng::RefPtr<eng::Widget> &row : searchRows)
		row->removeFromParent();
	// The page also holds fixed widgets such as the input field and its button, so removing all
	// children is no option. This vector tells which children came from a search.
	searchRows.clear();
	const std::map<uint32_t, SearchRole> &found = PlayerCard::GetAttribute()->searchRoleMap;
	// Nobody found means no file is loaded, and the page stays as the removal above left it.
	eng::RefPtr<eng::Widget> rowTemplate = found.empty() ? nullptr : eng::LayoutReader::loadFromFile(SearchFile);
	if(!rowTemplate)
		return;
	const uint32_t own = PlayerCard::GetAttribute()->playerid;
	for(const auto &entry : found)
	{
		const SearchRole &role = entry.second;
		eng::RefPtr<eng::Widget> row = RoleRow(rowTemplate, role.id, role.cid, role.name, role.lv, "label_name", false);
		if(!row)
			continue;
		// The search row has this level label of its own, besides the "label_lv" that RoleRow
		// fills.
		SetText(row, "label_level", util::toString(role.lv));
		RowButton(row, "btn_qingqiu", role.id, Ask(&EnyuanLogic::RequestAddfriend));
		// Nobody befriends themselves.
		LayoutFill::Offer(eng::findWidget<eng::Widget>(row, "btn_qingqiu"), role.id != own);
		row->setPosition(0, 0);
		findPage->addChild(row);
		// Kept so that the next search can detach exactly this row.
		searchRows.push_back(row);
	}
}

void EnyuanPanel::OnClickFriend(eng::Widget *sender)
{
	TabBrightByName(sender, ResPaths::EnyuanTabFriendSelected);
	ShowFriend();
}

void EnyuanPanel::OnClickChoudi(eng::Widget *sender)
{
	TabBrightByName(sender, ResPaths::EnyuanTabChoudiSelected);
	// ShowEnemy does not touch visibility, so the page has to be brought up separately.
	ShowPage(enemyList);
	ShowEnemy();
}

void EnyuanPanel::OnClickYaoqing(eng::Widget *sender)
{
	TabBrightByName(sender, ResPaths::EnyuanTabYaoqingSelected);
	// As with the enemies, the page is switched here because ShowReq just refills the list.
	ShowPage(requestList);
	ShowReq();
}

void EnyuanPanel::OnClickFind(eng::Widget *sender)
{
	TabBrightByName(sender, ResPaths::EnyuanTabFindSelected);
	ShowPage(findPage);
	// Shows the player's own role id on the search page.
	SetText(findPage, "label_id", util::toString(PlayerCard::GetAttribute()->playerid));
}

void EnyuanPanel::GetInput(eng::Widget *)
{
	auto *field = eng::findWidget<eng::TextField>(findPage, "input_id");
	// A missing field counts as empty input and ends in the same message.
	const std::string text = field ? field->getText() : std::string();
	if(text.empty())
	{
		SystemLayer::GetInstance()->MsgBox("IDISNULL", NetManager::NoticeTitle);
		return;
	}
	// Text that is not a valid id is turned down there with a different notice, and nothing is
	// sent.
	EnyuanLogic::GetInstance()->RequestCheck(text);
}

void EnyuanPanel::LeaveMsg(eng::Widget *sender)
{
	// A sender that is null or carries no valid id opens nothing. RoleOf in the social logic would
	// turn the same case into id 0.
	if(const std::optional<uint32_t> roleid = EnyuanLogic::RoleIdOf(sender ? sender->getUserText() : std::string()))
		LeaveMessage::OpenFor(*roleid);
}

void EnyuanPanel::RequestCheck(eng::Widget *sender)
{
	const std::optional<uint32_t> roleid = EnyuanLogic::RoleIdOf(sender ? sender->getUserText() : std::string());
	// Goes to XianZhanLogic, not the social logic. LookFromFriends names this panel's list as the
	// place the request comes from.
	if(roleid)
		XianZhanLogic::GetInstance()->requestLook(XianZhanLogic::LookFromFriends, *roleid);
}

void EnyuanPanel::showLineup(LookInfo *viewer)
{
	// Added to the panel's widget layer, not to root, at a z-order of 100.
	guiLayer->addWidget(viewer, LineupZ);
}

void EnyuanPanel::ClosePanel(eng::Widget *)
{
	// The hub shows its widget layer again; may free the panel.
	closeLayer();
}

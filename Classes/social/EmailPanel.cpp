/*
 * Shows the player's mails as two lists of rows and keeps the rows in step with the server's
 * replies. initWithTag binds the layout, then RefreshEmail builds both lists from PlayerCard's
 * emailMap, which fetchEmail splits by type. Tab taps afterwards just swap the two lists through
 * ShowList with mode 1. Rows are found again by a name built from the mail's idx, which is how
 * ChangeEmailStatus and RemoveEmail reach them, and tabFlag decides which list those two search.
 * Tapping a row sends a request; the row itself changes when EnyuanLogic calls back.
 */
#include "Classes/social/EmailPanel.h"

#include "Classes/core/LayoutFill.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "Classes/social/WidgetFill.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetLayer.h"

#include <vector>

namespace {

using LayoutFill::OnTap;
using LayoutFill::SetText;

std::string RowName(uint32_t idx)
{
	return "emilitem_" + util::toString(idx);
}

eng::Widget *RowOf(eng::ScrollView *list, uint32_t idx)
{
	// Rows are looked up in the inner container by name, so mail 7 is found as "emilitem_7". A
	// null list or a missing row gives null, which callers must check.
	return list ? list->getInnerContainer()->findByName(RowName(idx)) : nullptr;
}

// A read mail's row shows the read stamp instead of the unread marker.
void MarkRead(eng::Widget *row)
{
	if(auto *stamp = eng::findWidget<eng::ImageView>(row, "iv_status_des"))
	{
		stamp->loadTexture(EmailPanel::ReadImage);
		stamp->setVisible(true);
	}
	if(eng::Widget *unread = eng::findWidget<eng::Widget>(row, "iv_status"))
		unread->setVisible(false);
}

} // namespace

EmailPanel::EmailPanel() = default;
EmailPanel::~EmailPanel() = default;

bool EmailPanel::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, LayoutFile);
	// Without its layout the layer still counts as opened, with root and both lists left null.
	if(!root)
		return true;
	playerList = eng::findWidget<eng::ScrollView>(root, "sv_playermail");
	systemList = eng::findWidget<eng::ScrollView>(root, "sv_mail");

	OnTap(root, "btn_player", [this](eng::Widget *sender) { showPlayerPanel(sender); });
	OnTap(root, "btn_system", [this](eng::Widget *sender) { showSysPanel(sender); });
	OnTap(root, "btn_close", [this](eng::Widget *sender) { ClosePanel(sender); });
	RefreshEmail();
	return true;
}

void EmailPanel::RefreshEmail()
{
	// The player list is the one left in front.
	showSysEmail(0);
	// Must come after showSysEmail, because each call hides the other list and the last one called
	// stays in front.
	showPlayerEmail(0);
	tabFlag = PlayerTab;
	ChangePic(eng::findWidget<eng::Widget>(root, "btn_player"), PlayerTabImage);
}

void EmailPanel::ChangePic(eng::Widget *tab, const std::string &path)
{
	WidgetFill::MarkTab(root, tab, path, tabHighlight, HighlightZ);
}

void EmailPanel::fetchEmail()
{
	// Both maps are refilled in place. ShowList holds a reference to one of them across this call.
	playerMails.clear();
	systemMails.clear();
	// Mails of another kind show in neither list.
	for(const auto &entry : PlayerCard::GetAttribute()->emailMap)
		if(entry.second.type == 1)
			systemMails.emplace(entry);
		else if(entry.second.type == 2)
			playerMails.emplace(entry);
}

void EmailPanel::showSysEmail(int mode)
{
	ShowList(systemList, playerList, systemMails, mode);
}

void EmailPanel::showPlayerEmail(int mode)
{
	ShowList(playerList, systemList, playerMails, mode);
}

void EmailPanel::ShowList(eng::ScrollView *shown, eng::ScrollView *hidden, const std::map<uint32_t, PushInfo> &mails,
	int mode)
{
	if(shown)
	{
		shown->setVisible(true);
		shown->setTouchEnabled(true);
		shown->setZOrder(ShownListZ);
	}
	if(hidden)
	{
		hidden->setVisible(false);
		hidden->setTouchEnabled(false);
		hidden->setZOrder(HiddenListZ);
	}
	// Mode 1 ends here with the visibility swapped and the existing rows kept. A missing list has
	// nothing to fill.
	if(mode == 1 || !shown)
		return;

	// mails refers to playerMails or systemMails, so this call refreshes what the code below
	// reads. It has to run before the emptiness test and the row loop.
	fetchEmail();
	shown->removeAllChildren();
	// The row file is loaded once and cloned for each mail, and not at all for an empty list.
	eng::RefPtr<eng::Widget> rowTemplate = mails.empty() ? nullptr : eng::LayoutReader::loadFromFile(RowFile);
	float x = 0;
	for(const auto &entry : mails)
	{
		const PushInfo &mail = entry.second;
		eng::RefPtr<eng::Widget> row = rowTemplate ? rowTemplate->clone() : nullptr;
		if(!row)
			continue;
		row->setName(RowName(mail.idx));
		row->setPosition(x, 0);
		shown->addChild(row, RowZ);
		x += RowStep;
		// The button's tag carries the mail's idx, which ReviewEmail casts back to unsigned.
		if(eng::Widget *review = OnTap(row, "btn_review", [this](eng::Widget *sender) { ReviewEmail(sender); }))
			review->setTag(static_cast<int>(mail.idx));
		// The stamp shows a read mail, and marks attachments with the
		// layout's picture while the mail is unread.
		if(eng::Widget *stamp = eng::findWidget<eng::Widget>(row, "iv_status_des"))
			stamp->setVisible(!mail.rewards.empty());
		// Runs after the attachment check, since MarkRead shows the stamp even for a mail without
		// rewards.
		if(mail.open == 1)
			MarkRead(row);
		SetText(row, "lb_send_time", util::timetodate(static_cast<long>(mail.time)));
		SetText(row, "iv_title", util::subString(mail.title));
	}
	shown->setInnerContainerSize(eng::Size(RowStep * static_cast<float>(mails.size()), ListHeight));
}

void EmailPanel::showSysPanel(eng::Widget *sender)
{
	if(tabFlag == SystemTab)
		return;
	ChangePic(sender, SystemTabImage);
	showSysEmail(1);
	tabFlag = SystemTab;
}

void EmailPanel::showPlayerPanel(eng::Widget *sender)
{
	if(tabFlag == PlayerTab)
		return;
	ChangePic(sender, PlayerTabImage);
	showPlayerEmail(1);
	tabFlag = PlayerTab;
}

eng::ScrollView *EmailPanel::ShownList() const
{
	// A tabFlag that is neither tab gives null, and ChangeEmailStatus then does nothing.
	return tabFlag == PlayerTab ? playerList.get() : tabFlag == SystemTab ? systemList.get() : nullptr;
}

void EmailPanel::ChangeEmailStatus(uint32_t idx)
{
	if(eng::Widget *row = RowOf(ShownList(), idx))
		MarkRead(row);
}

void EmailPanel::RemoveEmail(uint32_t idx)
{
	eng::ScrollView *list = tabFlag == PlayerTab ? playerList.get() : systemList.get();
	eng::Widget *row = RowOf(list, idx);
	if(!row)
		return;
	row->removeFromParent();
	// EnyuanLogic drops the mail from the player before calling RemoveEmail, so this recount
	// already leaves it out. With 4 mails left the container becomes 960 wide.
	fetchEmail();
	const size_t left = list == playerList.get() ? playerMails.size() : systemMails.size();
	list->setInnerContainerSize(eng::Size(RowStep * static_cast<float>(left), ListHeight));
	// The others close up, in their order in the list.
	float x = 0;
	// The removed row is already detached, so the remaining ones are repacked from 0 in steps of
	// 240 without a gap.
	for(eng::Widget *each : list->getInnerContainer()->getWidgetChildren())
	{
		each->setPosition(x, 0);
		x += RowStep;
	}
}

void EmailPanel::ReviewEmail(eng::Widget *sender)
{
	const uint32_t idx = sender ? static_cast<uint32_t>(sender->getTag()) : 0;
	// A mail the player no longer holds is not asked for.
	if(PlayerCard::GetAttribute()->FindEmail(idx))
		EnyuanLogic::GetInstance()->RequestReviewMail(idx);
}

void EmailPanel::ClosePanel(eng::Widget *)
{
	// May free the panel: the last thing done.
	closeLayer();
}

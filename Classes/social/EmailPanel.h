#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/core/PushInfo.h"
#include "Classes/social/EnyuanLogic.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <map>
#include <string>

namespace eng {
class ImageView;
class Layout;
class ScrollView;
class Widget;
} // namespace eng

// The mail box, registered under 1002 while open, beside the hub's buttons:
// two lists, player mail and system mail, of the player's mails, a row each
// ("emilitem_" + the mail's idx, 240 apart along x) with its time, its title
// (cut for the row), whether it was read and whether it brings attachments,
// and a button that asks to read it. Both lists are built when it opens;
// the tabs switch which one shows. A read marks its row, a deletion takes
// its row away.
class EmailPanel : public CommonLayer, public MailBoxView
{
public:
	static constexpr const char *LayoutFile = "email_scene.json";
	static constexpr const char *RowFile = "email_item.json";
	static constexpr const char *ReadImage = "ui/Email/yichakan.png";
	static constexpr const char *PlayerTabImage = "ui/Email/btn_playeremail_nomal.png";
	static constexpr const char *SystemTabImage = "ui/Email/btn_sysemail_nomal.png";
	static constexpr float RowStep = 240;
	static constexpr float ListHeight = 480;
	static constexpr int RowZ = 100;
	static constexpr int HighlightZ = 20;
	static constexpr int ShownListZ = 3;
	static constexpr int HiddenListZ = 1;
	// tabFlag: which list shows.
	static constexpr int SystemTab = 0;
	static constexpr int PlayerTab = 1;

	EmailPanel();
	~EmailPanel() override;

	bool initWithTag(int tag);

	// Called by the social logic's mail replies.
	void RefreshEmail() override;
	void RemoveEmail(uint32_t idx) override;
	void ChangeEmailStatus(uint32_t idx) override;

	// Widget handlers.
	void showPlayerPanel(eng::Widget *sender);
	void showSysPanel(eng::Widget *sender);
	void ClosePanel(eng::Widget *sender);
	void ReviewEmail(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }
	eng::ScrollView *getPlayerList() const { return playerList; }
	eng::ScrollView *getSystemList() const { return systemList; }
	eng::ImageView *getTabHighlight() const { return tabHighlight; }
	int tabFlag = PlayerTab;

private:
	// mode 0 rebuilds the list, 1 only shows it.
	void showSysEmail(int mode);
	void showPlayerEmail(int mode);
	void ShowList(eng::ScrollView *shown, eng::ScrollView *hidden, const std::map<uint32_t, PushInfo> &mails,
		int mode);
	void fetchEmail();
	void ChangePic(eng::Widget *tab, const std::string &path);
	eng::ScrollView *ShownList() const;

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::ImageView> tabHighlight;
	eng::RefPtr<eng::ScrollView> playerList;
	eng::RefPtr<eng::ScrollView> systemList;
	std::map<uint32_t, PushInfo> playerMails;
	std::map<uint32_t, PushInfo> systemMails;
};

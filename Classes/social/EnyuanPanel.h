#pragma once

#include "Classes/core/CommonLayer.h"
#include "Classes/social/EnyuanLogic.h"
#include "Classes/social/LookInfo.h"
#include "engine/base/RefPtr.h"

#include <string>
#include <vector>

namespace eng {
class ImageView;
class Layout;
class ScrollView;
class Widget;
} // namespace eng

// The friends panel, registered under 1001 while open, over the hub, whose
// widget layer it hides. Four tabs: the friends (spar, write, view the
// line-up, delete), the enemies (spar), the friend requests (agree, refuse)
// and the search for a player by role id (befriend). Rows lie side by side,
// "item_" + the role id, each button carrying the role id as its text. The
// panel draws the player's state; every request goes through the social or
// the arena logic, whose replies redraw it.
class EnyuanPanel : public CommonLayer, public FriendsView, public LineupHost
{
public:
	static constexpr const char *LayoutFile = "enyuan_scene.json";
	static constexpr const char *FriendFile = "friends_item.json";
	static constexpr const char *RequestFile = "friend_req_item.json";
	static constexpr const char *SearchFile = "find_result_item.json";
	static constexpr const char *EnemyFile = "enemy_item.json";
	static constexpr float RowStep = 235;
	static constexpr float ListHeight = 480;
	static constexpr int ShownPageZ = 5;
	static constexpr int HighlightZ = 2;
	static constexpr int LineupZ = 100;

	EnyuanPanel();
	~EnyuanPanel() override;

	bool initWithTag(int tag);

	// Called by the social logic's replies.
	void ShowFriend() override;
	void ShowReq() override;
	void ShowEnemy() override;
	void ShowSearchResult() override;
	// Called by the arena logic's line-up reply.
	void showLineup(LookInfo *viewer) override;

	// Widget handlers.
	void ClosePanel(eng::Widget *sender);
	void OnClickFriend(eng::Widget *sender);
	void OnClickChoudi(eng::Widget *sender);
	void OnClickYaoqing(eng::Widget *sender);
	void OnClickFind(eng::Widget *sender);
	void GetInput(eng::Widget *sender);
	void LeaveMsg(eng::Widget *sender);
	void RequestCheck(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }
	eng::ScrollView *getFriendList() const { return friendList; }
	eng::ScrollView *getEnemyList() const { return enemyList; }
	eng::ScrollView *getRequestList() const { return requestList; }
	eng::Widget *getFindPage() const { return findPage; }
	eng::ImageView *getTabHighlight() const { return tabHighlight; }

private:
	// Shows `page` in front, the other three hidden.
	void ShowPage(eng::Widget *page);
	void TabBrightByName(eng::Widget *tab, const std::string &path);

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::ScrollView> friendList;
	eng::RefPtr<eng::ScrollView> enemyList;
	eng::RefPtr<eng::ScrollView> requestList;
	eng::RefPtr<eng::Widget> findPage;
	eng::RefPtr<eng::ImageView> tabHighlight;
	// The rows of the last search, which the next one replaces.
	std::vector<eng::RefPtr<eng::Widget>> searchRows;
};

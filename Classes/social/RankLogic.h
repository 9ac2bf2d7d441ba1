#pragma once

#include "Classes/core/LogicInstance.h"

#include <cstdint>
#include <string>

class RankLayer;

namespace Common {
class ViewRankRsp;
}

namespace eng {
class Widget;
}

// One row of the ranking list as the reply gives it.
struct RankListInfo
{
	std::string rname;
	uint32_t rid = 0;
	uint32_t level = 0;
	uint32_t fighting = 0;
};

// The ranking list: asks for its pages (five players a page, up to page 20)
// and draws each reply's rows on the ranking screen, which a reply opens on
// the hub when it is not open. A page counts as shown once its reply arrives. From a
// row the player asks to befriend that player or to spar with them. One
// instance for the process; main thread only.
class RankLogic : public LogicInstance<RankLogic>
{
	friend class LogicInstance<RankLogic>;

public:
	static constexpr int32_t RowsPerPage = 5;
	static constexpr int32_t LastPage = 20;
	static constexpr float RowX = 480;
	static constexpr float FirstRowY = 500;
	static constexpr float RowStep = 80;
	static constexpr float FadeDelayStep = 0.05f;
	static constexpr float FadeSeconds = 0.2f;

	// Starts again at the first page and asks for it.
	void reqRankList();
	// "btn_next" and "btn_last": the page after or before the one shown,
	// within 1 to 20; a page of fewer than five rows has no next.
	void nextPage(eng::Widget *sender);
	void lastPage(eng::Widget *sender);
	void rspRankList(const Common::ViewRankRsp &msg);
	// "btn_close".
	void removeView(eng::Widget *sender);
	// A row's "btn_add" and "btn_qiecuo": the role of the row's "lab_id".
	void addFriend(eng::Widget *sender);
	void qieCuo(eng::Widget *sender);

	// The ranking screen on the hub, found by its node tag; null when closed.
	static RankLayer *getScreen();

	int32_t getCurrentPage() const { return page; }
	int32_t getRowCount() const { return rowCount; }

private:
	RankLogic() = default;

	void request(int32_t wanted);
	void updatCurrentViewInfo(eng::Widget *list, eng::Widget *rowTemplate, const RankListInfo &info, int32_t index);
	static void addAnimation(eng::Widget *row, float delay);

	// The page shown, and the page of the request in flight.
	int32_t page = 1;
	int32_t requestedPage = 1;
	int32_t rowCount = 0;
};

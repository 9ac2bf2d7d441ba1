#pragma once

#include "Classes/core/Cards.h"
#include "Classes/core/CommonLayer.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <vector>

namespace eng {
class Layout;
class ScrollView;
class Text;
class Widget;
} // namespace eng

// The formation: the row of five places with the cards that stand on them,
// and, for a tapped place, the list of every card; tapping a card of the
// list asks the server to put it on the place (BuZhenLogic). Places open by
// the player's level as the general table says (FormationPlaces); a place
// lists its cards only from a fixed level of its own. Registered under
// LAYER_BUZHEN while open; the hub opens it from "btn_resentments" with its
// widget layer hidden.
class BuZhenPanel : public CommonLayer
{
public:
	static constexpr const char *LayoutFile = "buzhen_scene.json";
	static constexpr const char *EntryFile = "buzhen_items.json";
	// Where the row's and the list's entries stand, and the list entry's size.
	static constexpr float EntryStep = 160;
	static constexpr float RowOffset = 125;
	static constexpr float EntryY = 23;
	static constexpr float EntryWidth = 135;
	static constexpr float EntryHeight = 174;
	static constexpr float ListHeight = 220;
	static constexpr int EntryZ = 4;
	static constexpr float ListFade = 0.5f;
	// The player level from which each place, 1 to 5, lists its cards.
	static constexpr uint32_t ListLevels[5] = {1, 2, 7, 10, 12};

	// The formation's one card order: by place descending, then by
	// quality descending (the formation first, place 5 down, then the
	// reserve from the best); the row's: by place ascending.
	static bool paixu(const Cards &a, const Cards &b);
	static bool paixubyplace(const Cards &a, const Cards &b);

	BuZhenPanel();
	~BuZhenPanel() override;

	// Builds the screen: the fighting power, the row and the open places.
	bool initWithTag(int tag);

	// The row from the formation.
	void ShowFightCards();
	// After a move: the list emptied (a place tap builds it again), the row
	// rebuilt from the formation, the fighting power.
	void UpdateFightCards();
	void UpdateBagcards();
	void UpdateFighting();
	// The frame of a card of quality 1 to 4; empty for any other.
	static std::string GetFramePath(int quality);

	// A place image tapped: its frame shows and, from the place's level, the
	// card list opens; tapping the place shown already does nothing more.
	void ShowBagCards(eng::Widget *sender);
	// A list entry tapped: the move onto the current place.
	void GetPlace(eng::Widget *sender);
	// "btn_close".
	void Close(eng::Widget *sender);

	int getCurrentPlace() const { return currentPlace; }
	int getOpenedPlace() const { return openedPlace; }
	void setOpenedPlace(int place) { openedPlace = place; }
	const std::vector<Cards> &getFightCards() const { return fightCards; }
	const std::vector<Cards> &getListCards() const { return listCards; }
	eng::Layout *getRoot() const { return root; }
	eng::ScrollView *getBagCards() const { return bagCards; }
	eng::Widget *getCardsPanel() const { return cardsPanel; }

private:
	// A new entry of the row and list template showing `card`; null without
	// the template.
	eng::RefPtr<eng::Widget> MakeEntry(const Cards &card) const;
	void OpenPlaces();
	void FillFightCards();
	void AddRowEntries();

	eng::RefPtr<eng::Layout> root;
	eng::RefPtr<eng::Widget> bzPanel;
	eng::RefPtr<eng::Widget> cardsPanel;
	eng::RefPtr<eng::Widget> cardsBagPanel;
	eng::RefPtr<eng::ScrollView> bagCards;
	eng::RefPtr<eng::Text> labelFight;
	eng::RefPtr<eng::Widget> entryTemplate;
	int currentPlace = 0;
	int openedPlace = 0;
	std::vector<Cards> fightCards;
	std::vector<Cards> listCards;
};

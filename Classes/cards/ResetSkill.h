#pragma once

#include "Classes/cards/ReRollSpin.h"
#include "Classes/cards/ResetSkillView.h"
#include "Classes/core/Cards.h"
#include "Classes/core/CommonLayer.h"
#include "Classes/core/SkillConfig.h"
#include "engine/base/RefPtr.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class Layout;
class Node;
class Widget;
} // namespace eng

// The skill re-roll: the card's skill and a ring of the skills it may
// re-roll into. A re-roll is free while the card's free ones last, then
// costs premium currency after a notice; the server draws the new skill,
// the ring spins onto it (ReRollSpin) and the player keeps or discards it
// (PartnerLogic sends and applies both). Registered under LAYER_RESET_SKILL
// while open; the card details' "btn_change" opens it over everything.
class ResetSkill : public CommonLayer, public ResetSkillView
{
public:
	static constexpr const char *LayoutFile = "reset_skill.json";
	static constexpr const char *CostFile = "buy.json";
	static constexpr const char *CurrentCell = "currentSkill";
	// The ring and its cells, "skill_cell_" and the cell's tag.
	static constexpr const char *RingName = "skill_ring";
	static constexpr const char *CellPrefix = "skill_cell_";
	static constexpr int RingZ = 12;
	static constexpr int CostZ = 100;
	static constexpr int CellZ = 10;
	static constexpr float CellSize = 70;
	static constexpr float CurrentX = 375;
	static constexpr float CurrentY = 375;
	static constexpr float HighlightScale = 1.3f;
	static constexpr float LightSeconds = 0.02f;
	static constexpr float DimSeconds = 0.8f;
	static constexpr float DescriptionFontSize = 18;
	static constexpr float CostFontSize = 26;
	// The cell a new skill takes when the ring lacks it.
	static constexpr int FallbackCell = 3;

	ResetSkill();
	~ResetSkill() override;

	// The card re-rolled: the card logic's selected card as the player holds
	// it, unless given before (SetCardInfo).
	bool initWithTag(int tag);

	// ResetSkillView.
	void SetCardInfo(const Cards &card) override;
	// Spins onto the new skill, one lap or two at random.
	void RandomSkill(uint32_t skillId) override;
	void updateFreeCount() override;
	// Back to idle: keep and discard hidden, re-roll and close take touches.
	void HiddenConfirm() override;
	void updateCurrentSkill(uint32_t skillId) override;

	// The spin with a given number of laps: the new skill takes a cell of
	// the ring when none shows it, so the spin always stops on it.
	void Spin(uint32_t skillId, int laps);
	// Keep and discard shown, re-roll hidden; close takes touches again.
	void HiddenReset();

	// Buttons.
	void OnClose(eng::Widget *sender);
	void ChangeSkill(eng::Widget *sender);
	void AgreeReplace(eng::Widget *sender);
	void RefuseReplace(eng::Widget *sender);
	void ComfirmCost(eng::Widget *sender);
	void CloseCostNotice(eng::Widget *sender);

	eng::Layout *getRoot() const { return root; }
	eng::Widget *getRing() const { return ring; }
	eng::Widget *getCostNotice() const { return costNotice; }
	const std::vector<Skills> &getPool() const { return pool; }
	// The cells the last spin lit, in order, and whether it is playing.
	const std::vector<int> &getLitCells() const { return litCells; }
	bool isSpinning() const { return spin != nullptr; }
	const Cards &getCard() const { return card; }

private:
	void GetAllSkills();
	void ShowAllSkills();
	// A ring cell showing `skill`.
	static eng::RefPtr<eng::Widget> MakeCell(const Skills &skill);
	static void FillCell(eng::Widget *cell, const Skills &skill);
	static void NameCell(eng::Widget *cell, int tag);
	// The ring's cell of that tag, or null.
	eng::Widget *CellAt(int tag) const;
	// The cell of the ring showing `skillId`, after giving it one.
	int CellFor(uint32_t skillId);
	void ShowSkillTexts(const Skills &skill);
	void LightStep(size_t step);
	void OnCellLit(eng::Node *cell, size_t step);
	void SetTouchable(const char *name, bool touchable, bool shown);

	eng::RefPtr<eng::Layout> root;
	Cards card;
	bool cardGiven = false;
	eng::RefPtr<eng::Widget> ring;
	eng::RefPtr<eng::Widget> costNotice;
	uint32_t newSkill = 0;
	std::vector<Skills> pool;
	// The skill of each ring cell, by tag.
	std::vector<Skills> cells;
	std::unique_ptr<ReRollSpin> spin;
	std::vector<int> litCells;
	// The player has a drawn skill to keep or discard.
	bool deciding = false;
};

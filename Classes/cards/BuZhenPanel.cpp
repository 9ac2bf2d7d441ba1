/*
 * Shows the formation as a row of cards by place, and a list of cards to choose from for the
 * tapped place. Card data is copied from the player's cardMap into fightCards and listCards, and
 * widgets are built from those copies, so they have to be refilled after a move. ShowBagCards
 * remembers the tapped place, GetPlace turns the chosen card into a pending move and sends it, and
 * BuZhenLogic calls the update methods when the reply arrives.
 */
#include "Classes/cards/BuZhenPanel.h"

#include "Classes/cards/BuZhenLogic.h"
#include "Classes/cards/CardFigures.h"
#include "Classes/cards/CardsUi.h"
#include "Classes/cards/PartnerLogic.h"
#include "Classes/core/CardLooks.h"
#include "Classes/core/FormationPlaces.h"
#include "Classes/core/LayoutFill.h"
#include "Classes/core/NewPlayer.h"
#include "Classes/core/PlayerCard.h"
#include "Classes/core/util.h"
#include "engine/actions/FadeOut.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr const char *EntryPrefix = "item_";
constexpr const char *OpenCard = "ui/buzhen/pic_card.png";
constexpr const char *OpenGround = "ui/buzhen/pic_open.png";

std::string PlaceText(uint32_t place)
{
	return util::toString(place);
}

std::string EntryName(uint32_t idx)
{
	return EntryPrefix + util::toString(idx);
}

} // namespace

bool BuZhenPanel::paixu(const Cards &a, const Cards &b)
{
	return CardFigures::ComesFirst(a, b);
}

// Strictly less, as std::stable_sort requires: two cards with equal places must compare false both
// ways.
bool BuZhenPanel::paixubyplace(const Cards &a, const Cards &b)
{
	return a.place < b.place;
}

BuZhenPanel::BuZhenPanel()
{
	PartnerLogic::GetInstance();
	BuZhenLogic::GetInstance()->init(this);
}

BuZhenPanel::~BuZhenPanel() = default;

bool BuZhenPanel::initWithTag(int tag)
{
	if(!CommonLayer::initWithTag(tag))
		return false;
	root = LayoutFill::Load(guiLayer, LayoutFile);
	entryTemplate = eng::LayoutReader::loadFromFile(EntryFile);
	// The panel still counts as created without its layout; the members found below then stay
	// unset, which is why later methods test them.
	if(!root)
		return true;
	bzPanel = LayoutFill::Find(root, "bz_panel", LayoutFile);
	cardsPanel = LayoutFill::Find(root, "cards_panel", LayoutFile);
	cardsBagPanel = LayoutFill::Find(root, "cards_bag_panel", LayoutFile);
	bagCards = LayoutFill::Find<eng::ScrollView>(root, "bag_cards", LayoutFile);
	labelFight = LayoutFill::Find<eng::Text>(root, "label_fight", LayoutFile);
	LayoutFill::OnTap(root, "btn_close", LayoutFile, [this](eng::Widget *sender) { Close(sender); });

	UpdateFighting();
	ShowFightCards();
	OpenPlaces();
	NewPlayer::ShowOnRunningScene();
	return true;
}

void BuZhenPanel::OpenPlaces()
{
	const uint32_t level = PlayerCard::GetAttribute()->level;
	for(const FormationPlaces::Opening &opening : FormationPlaces::FromTable())
	{
		// Both levels are widened to 64 bits, so the comparison does not depend on the signedness
		// of either. A place that opens at level 10 is skipped at level 9 and opened at 10.
		if(static_cast<int64_t>(opening.level) > static_cast<int64_t>(level))
			continue;
		const std::string place = PlaceText(opening.place);
		if(auto *card = LayoutFill::Find<eng::ImageView>(bzPanel, "cards_" + place, LayoutFile))
		{
			card->loadTexture(OpenCard);
			card->setTouchEnabled(true);
		}
		LayoutFill::SetImage(bzPanel, "di_" + place, OpenGround, LayoutFile);
		if(eng::Widget *lock = LayoutFill::Find(bzPanel, "label_" + place, LayoutFile))
			lock->setVisible(false);
	}
}

// Builds one card widget for both the row and the list. Null when the template did not load or
// could not be cloned; callers place, name the tap target and add the result themselves.
eng::RefPtr<eng::Widget> BuZhenPanel::MakeEntry(const Cards &card) const
{
	if(!entryTemplate)
		return nullptr;
	eng::RefPtr<eng::Widget> entry = entryTemplate->clone();
	if(!entry)
		return nullptr;
	// UpdateFightCards recognises the row's entries by the prefix of this name.
	entry->setName(EntryName(card.idx));
	LayoutFill::SetText(entry, "label_level", util::toString(card.level), EntryFile);
	LayoutFill::SetImage(entry, "icon_hero", "ui/cardbigHead/" + card.icon + ".png", EntryFile);
	LayoutFill::SetText(entry, "label_name", card.name, EntryFile);
	// A race or quality outside the tables keeps the template's picture.
	LayoutFill::SetImage(entry, "img_pro", CardLooks::GetIconPath(static_cast<int>(card.race)), EntryFile);
	LayoutFill::SetImage(entry, "pic_", GetFramePath(static_cast<int>(card.quality)), EntryFile);
	return entry;
}

std::string BuZhenPanel::GetFramePath(int quality)
{
	return CardsUi::CardFramePath(quality);
}

void BuZhenPanel::FillFightCards()
{
	fightCards.clear();
	for(const auto &entry : PlayerCard::GetAttribute()->cardMap)
		if(entry.second.place != 0)
			fightCards.push_back(entry.second);
	std::stable_sort(fightCards.begin(), fightCards.end(), paixubyplace);
}

void BuZhenPanel::AddRowEntries()
{
	if(!cardsPanel)
		return;
	for(const Cards &card : fightCards)
		if(eng::RefPtr<eng::Widget> entry = MakeEntry(card))
		{
			// The position follows from the place, not from the index in fightCards, so an empty
			// place leaves a gap: cards on places 1 and 3 stand two steps apart.
			entry->setPosition(static_cast<float>(card.place) * EntryStep - RowOffset, EntryY);
			cardsPanel->addChild(entry, EntryZ);
		}
}

// Used by the build only. Later redraws go through UpdateFightCards, which replaces the entries
// but leaves these tap listeners alone, so they are not added a second time.
void BuZhenPanel::ShowFightCards()
{
	FillFightCards();
	AddRowEntries();
	for(uint32_t place = 1; place <= FormationPlaces::Count; ++place)
		if(eng::Widget *image = LayoutFill::Find(bzPanel, "cards_" + PlaceText(place), LayoutFile))
		{
			// ShowBagCards reads the place back from this text.
			image->setUserText(PlaceText(place));
			image->addTapListener([this](eng::Widget *sender) { ShowBagCards(sender); });
		}
}

void BuZhenPanel::UpdateFightCards()
{
	if(!cardsPanel)
		return;
	// Every entry goes, so a card that left the formation leaves the row.
	std::vector<eng::Widget *> entries;
	// Entries are collected first and removed in a second loop, because removing a child changes
	// the list being walked.
	for(eng::Widget *child : cardsPanel->getWidgetChildren())
		if(child->getName().rfind(EntryPrefix, 0) == 0)
			entries.push_back(child);
	for(eng::Widget *entry : entries)
		cardsPanel->removeChild(entry);
	FillFightCards();
	AddRowEntries();
}

// Empties the list on screen; it is filled again by ShowBagCards.
void BuZhenPanel::UpdateBagcards()
{
	listCards.clear();
	for(const auto &entry : PlayerCard::GetAttribute()->cardMap)
		if(entry.second.place == 0)
			listCards.push_back(entry.second);
	if(bagCards)
		bagCards->removeAllChildren();
}

void BuZhenPanel::UpdateFighting()
{
	if(labelFight)
		labelFight->setText(util::toString(PlayerCard::GetAttribute()->fighting));
}

void BuZhenPanel::ShowBagCards(eng::Widget *sender)
{
	if(!sender)
		return;
	currentPlace = util::toInt(sender->getUserText());
	for(uint32_t place = 1; place <= FormationPlaces::Count; ++place)
		if(eng::Widget *frame = LayoutFill::Find(bzPanel, "frame_" + PlaceText(place), LayoutFile))
			frame->setVisible(static_cast<int>(place) == currentPlace);
	// The frames above are refreshed on each tap, but the list is not rebuilt for the place it was
	// last opened for.
	if(currentPlace == openedPlace)
		return;
	openedPlace = currentPlace;

	const uint32_t level = PlayerCard::GetAttribute()->level;
	// The range is tested before ListLevels is read: places count from 1 and the array from 0, so
	// place 1 uses entry 0, and place 0 must not get that far.
	if(currentPlace >= 1 && currentPlace <= static_cast<int>(FormationPlaces::Count) &&
		level >= ListLevels[currentPlace - 1] && bagCards)
	{
		// The list takes cards already in the formation too, so one of them can be chosen for
		// another place.
		listCards.clear();
		for(const auto &entry : PlayerCard::GetAttribute()->cardMap)
			listCards.push_back(entry.second);
		bagCards->removeAllChildren();
		if(listCards.empty())
			LayoutFill::Notice("BAG_EMPTY");
		else
		{
			// One step of width for each card, so the last entry is still within the scrolled
			// area.
			bagCards->setInnerContainerSize(eng::Size(EntryStep * static_cast<float>(listCards.size()), ListHeight));
			std::stable_sort(listCards.begin(), listCards.end(), paixu);
			float x = 0;
			for(const Cards &card : listCards)
			{
				eng::RefPtr<eng::Widget> entry = MakeEntry(card);
				// The entries share one template, so when one cannot be made the rest are not
				// tried.
				if(!entry)
					break;
				entry->setPosition(x, EntryY);
				x += EntryStep;
				if(cardsBagPanel)
					cardsBagPanel->setVisible(true);
				bagCards->addChild(entry, EntryZ);
				entry->setTouchEnabled(true);
				// The card's idx travels in this text to GetPlace.
				entry->setUserText(util::toString(card.idx));
				entry->setSize(eng::Size(EntryWidth, EntryHeight));
				entry->addTapListener([this](eng::Widget *tapped) { GetPlace(tapped); });
			}
			if(cardsBagPanel)
				cardsBagPanel->runAction(eng::FadeOut::create(ListFade));
		}
	}
	NewPlayer::ShowOnRunningScene();
}

void BuZhenPanel::GetPlace(eng::Widget *sender)
{
	NewPlayer::ShowOnRunningScene();
	if(!sender)
		return;
	BuZhenLogic *logic = BuZhenLogic::GetInstance();
	logic->chosenIdx = util::toUint(sender->getUserText());
	// Stays 0 when no card stands on the place. With card 12 on place 3 and card 20 chosen, the
	// move becomes replaced 12, chosen 20, target 3.
	logic->replacedIdx = 0;
	for(const Cards &card : fightCards)
		if(static_cast<int>(card.place) == currentPlace)
		{
			logic->replacedIdx = card.idx;
			break;
		}
	// Raised to at least 0 before the cast, since a negative place would become a huge unsigned
	// number.
	logic->targetPlace = static_cast<uint32_t>(std::max(0, currentPlace));
	// Sent once the three fields are set, because the reply handler takes the move from them.
	logic->RequestReplaceCards(logic->targetPlace, logic->chosenIdx);
}

void BuZhenPanel::Close(eng::Widget *)
{
	NewPlayer::ShowOnRunningScene();
	// Shows the hub's widget layer again (the hub's close hook), and may
	// free the panel: the last thing it does.
	closeLayer();
}

/*
 * Turns a running battle into a text log by comparing each frame with the one before it. A step
 * advances the director by one frame and then samples the scene, the sounds, the battle's state,
 * its cards and its effect nodes; whatever differs from the values kept since the last sample
 * becomes a line. The log and the times grow together, entry for entry, so a search in one can be
 * answered from the other. Frames stepped past the recorder are not sampled: their changes fold
 * into its next step.
 */
#include "tests/battle/BattleRecorder.h"

#include "Classes/battle/BattlePaths.h"
#include "Classes/battle/CardLayer.h"
#include "Classes/battle/FSBeginAnimPanel.h"
#include "Classes/battle/FightEffectHurtNumber.h"
#include "Classes/battle/FightEffectSkillLogo.h"
#include "Classes/battle/FightScene.h"
#include "Classes/battle/FightSceneLogic.h"
#include "Classes/battle/GameCard.h"
#include "Classes/battle/GameCardPassiveSkill.h"
#include "Classes/battle/GameCardSkill.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using BattlePaths::Format;

// Rounded as printed, so a change too small to see is no change.
float Shown(float value)
{
	// Adding zero turns a negative zero into a plain one.
	return std::round(value * 100) / 100 + 0.0f;
}

// Null is allowed, so a skill animation that lacks an attacker still prints, as in "none -> E201".
std::string CardName(const GameCard *card)
{
	return card ? Format("%c%d", card->isPlayerSide ? 'P' : 'E', card->cardInfo.idx) : "none";
}

// The first matching type wins, and a node of no listed type is still logged, as plain "node".
// Positions are read at the moment of the call, so a number's "adds" and "removes" lines can
// differ.
std::string Describe(eng::Node &node)
{
	if(auto *number = dynamic_cast<FightEffectHurtNumber *>(&node))
		return Format("number %s style %d at (%.2f, %.2f)", number->getNumberLabel()->getString().c_str(),
			number->getStyle(), number->getPositionX(), number->getPositionY());
	if(dynamic_cast<FightEffectSkillLogo *>(&node))
		return "banner " + (static_cast<FightEffectSkillLogo &>(node).getNameImage()->getTextureName());
	if(auto *animation = dynamic_cast<GameCardSkill *>(&node))
		return Format("animation %d of skill %d ", animation->getAnimId(), animation->getSkillId()) +
			CardName(animation->getAttacker()) + " -> " + CardName(animation->getTarget());
	if(auto *oneShot = dynamic_cast<GameCardPassiveSkill *>(&node))
		return Format("one-shot animation %d at (%.2f, %.2f)", oneShot->getAnimId(), oneShot->getPositionX(),
			oneShot->getPositionY());
	return "node";
}

} // namespace

BattleRecorder::BattleRecorder() : start(eng::Director::getInstance().getTime())
{
	// Sounds asked for before this recorder existed are skipped; sampling begins with the next
	// call.
	soundCalls = eng::AudioEngine::getInstance().getCalls().size();
}

double BattleRecorder::now() const
{
	return static_cast<double>(eng::Director::getInstance().getTime() - start) / eng::Director::kMicrosPerSecond;
}

FightScene *BattleRecorder::RunningBattle()
{
	return FightScene::OnRunningScene();
}

void BattleRecorder::add(const std::string &line)
{
	times.push_back(now());
	// The line shows three decimals, while the unrounded time is kept beside it for when().
	log.push_back(Format("%7.3f ", times.back()) + line);
}

void BattleRecorder::note(const std::string &text)
{
	add("# " + text);
}

void BattleRecorder::step()
{
	eng::Director::getInstance().step();
	sample();
}

void BattleRecorder::stepFrames(int frames)
{
	for(int i = 0; i < frames; ++i)
		step();
}

void BattleRecorder::stepSeconds(double seconds)
{
	// The target is fixed before the first frame. Only whole frames are stepped, so the clock may
	// end a little past it, and zero seconds step nothing.
	const int64_t until = eng::Director::getInstance().getTime() + std::llround(seconds * eng::Director::kMicrosPerSecond);
	while(eng::Director::getInstance().getTime() < until)
		step();
}

bool BattleRecorder::runUntil(const std::function<bool()> &done, double limit)
{
	const double end = now() + limit;
	// The condition is tested before the first frame and again after the last one, ahead of the
	// limit. One that already holds costs no frame, and one met on the very last frame still
	// counts.
	while(!done())
	{
		if(now() >= end)
			return false;
		step();
	}
	return true;
}

std::string BattleRecorder::text() const
{
	std::string all;
	for(const std::string &line : log)
		all += line + "\n";
	return all;
}

std::vector<std::string> BattleRecorder::grep(const std::string &part) const
{
	std::vector<std::string> found;
	for(const std::string &line : log)
		if(line.find(part) != std::string::npos)
			found.push_back(line);
	return found;
}

double BattleRecorder::when(const std::string &part, double after) const
{
	// The comparison is strict: passing in a time returned earlier finds the next later match and
	// skips other lines of that same frame. The default of -1 lets lines at time 0 count.
	for(size_t i = 0; i < log.size(); ++i)
		if(times[i] > after && log[i].find(part) != std::string::npos)
			return times[i];
	return -1;
}

// Lines of one frame come out in the order sampled here: scene, sounds, state, fight index, cards,
// skills, effects, result. Kept logs are compared as whole texts, so reordering these steps
// changes them even if the battle plays the same.
void BattleRecorder::sample()
{
	FightScene *battle = RunningBattle();
	const std::string current = battle ? "battle" : "other";
	if(current != scene)
	{
		// The kept scene starts out empty, so the first sample always writes this line.
		add("scene " + current);
		scene = current;
	}
	// Sampled ahead of the early return, so sounds outside a battle are logged too.
	sampleSounds();
	if(!battle)
	{
		// What the battle showed went with it; nothing is held past it.
		effects.clear();
		skills.clear();
		cards.clear();
		return;
	}

	FightSceneLogic *logic = battle->getSceneLogic();
	if(logic && logic->getState() != state)
	{
		state = logic->getState();
		add(Format("state %d", state));
	}
	if(CardLayer *layer = battle->getCardLayer())
	{
		// The kept index starts at 0, so a battle that begins at 0 writes nothing until the index
		// first changes.
		if(layer->getFightIndex() != fightIndex)
		{
			fightIndex = layer->getFightIndex();
			add(Format("fight index %d", fightIndex));
		}
		sampleCards(*battle);
		sampleNodes(layer->getSkillNode(), skills);
		sampleNodes(layer->getEffectNode(), effects);
	}
	if(battle->getGameOverPanel() && !resultShown)
	{
		resultShown = true;
		add("result panel");
	}
}

// Builds a fresh view of each card and compares it with the last frame's view of the same name.
// The name is the key, so an idx must be unique within its side.
void BattleRecorder::sampleCards(FightScene &battle)
{
	std::map<std::string, CardView> seen;
	CardLayer &layer = *battle.getCardLayer();
	for(const auto *row : {&layer.getPlayerGroup(), &layer.getEnemyGroup()})
		for(const auto &card : *row)
		{
			const std::string name = CardName(card);
			CardView view;
			view.state = card->stateType;
			view.z = card->getZOrder();
			view.hp = card->getCurHp();
			view.bar = card->getHpBarFull() ? Shown(card->getHpBarFull()->getScaleX()) : 0;
			view.x = Shown(card->getPositionX());
			view.y = Shown(card->getPositionY());
			view.rotation = Shown(card->getRotation());
			view.scale = Shown(card->getScale());
			const std::string pose = Format("(%.2f, %.2f) r %.1f s %.2f", view.x, view.y, view.rotation, view.scale);
			auto before = cards.find(name);
			if(before == cards.end())
			{
				add(name + " joins " + pose + Format(" z %d hp %d", view.z, view.hp));
				view.moving = false;
			}
			else
			{
				const CardView &old = before->second;
				const bool changed = old.x != view.x || old.y != view.y || old.rotation != view.rotation ||
					old.scale != view.scale;
				// A card moves when its rounded pose differs from the last frame's, which gives
				// one line at each end of a movement. With x at 100, 110, 120, 120 the second
				// frame logs "moves" and the fourth "rests".
				view.moving = changed;
				if(changed && !old.moving)
					add(name + " moves");
				else if(!changed && old.moving)
					add(name + " rests " + pose);
				if(old.state != view.state)
					add(name + Format(" state %d", view.state));
				if(old.z != view.z)
					add(name + Format(" z %d", view.z));
				// The bar is compared apart from the health, so a bar still changing after the
				// health has settled goes on writing lines.
				if(old.hp != view.hp || old.bar != view.bar)
					add(name + Format(" hp %d bar %.2f", view.hp, view.bar));
			}
			seen[name] = view;
		}
	for(const auto &old : cards)
		if(!seen.count(old.first))
			add(old.first + " leaves");
	// Replacing the whole map forgets the cards that left; one that returns under the same name
	// joins anew.
	cards = std::move(seen);
}

void BattleRecorder::sampleNodes(eng::Node *parent, std::vector<Watched> &seen)
{
	if(!parent)
		return;
	// Held while they show, so a new node is never taken for an old one.
	for(auto shown = seen.begin(); shown != seen.end();)
		if(shown->node->getParent() != parent)
		{
			// The node has left its parent but can still be described, because the watch list
			// holds a reference to it.
			add("removes " + Describe(*shown->node));
			shown = seen.erase(shown);
		}
		else
			++shown;
	for(eng::Node *child : parent->getChildren())
	{
		auto shown = std::find_if(seen.begin(), seen.end(), [child](const Watched &s) { return s.node == child; });
		if(shown == seen.end())
		{
			seen.push_back({child, 0});
			add("adds " + Describe(*child));
			// Adding to the vector may move its storage, so the iterator is taken anew.
			shown = seen.end() - 1;
		}
		if(auto *animation = dynamic_cast<GameCardSkill *>(child))
			if(animation->getPhase() != shown->phase)
			{
				// Watching starts at phase 0, so an animation first seen in a later phase logs
				// that phase right after its "adds" line.
				shown->phase = animation->getPhase();
				add(Format("animation of %s phase %d", CardName(animation->getTarget()).c_str(), shown->phase));
			}
	}
}

void BattleRecorder::sampleSounds()
{
	const std::vector<eng::AudioEngine::Call> calls = eng::AudioEngine::getInstance().getCalls();
	// Preloads are counted into a single line, written after the frame's other sounds.
	int preloads = 0;
	for(size_t i = soundCalls; i < calls.size(); ++i)
	{
		const eng::AudioEngine::Call &call = calls[i];
		if(call.operation == "preloadEffect")
			++preloads;
		else
			add("sound " + call.operation + (call.file.empty() ? "" : " " + call.file) + (call.loop ? " loop" : "") +
				(call.ignored ? " (missing)" : ""));
	}
	if(preloads)
		add(Format("sound %d effects preloaded", preloads));
	soundCalls = calls.size();
}

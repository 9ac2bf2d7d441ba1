#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class FightScene;

// Steps the frame loop and writes down, frame by frame, what a player would
// see change in a battle: the scene and its states, each card joining,
// moving, coming to rest, changing state, z order or health, and leaving,
// the animations and numbers that appear, the sounds asked for. One line per
// change, stamped with the seconds since the recorder was made:
//   "  6.500 state 3"   "  6.517 P101 state 2"   "  7.000 P101 rests (480.00, 180.00) r 0.0 s 1.20"
// Cards are named by side (P player, E enemy) and idx.
class BattleRecorder
{
public:
	BattleRecorder();

	// One frame, then the changes it made.
	void step();
	void stepFrames(int frames);
	void stepSeconds(double seconds);
	// Steps until `done` holds or `limit` seconds have passed; false on the limit.
	bool runUntil(const std::function<bool()> &done, double limit);
	// A line of the test's own (what it did), stamped like the others.
	void note(const std::string &text);

	const std::vector<std::string> &lines() const { return log; }
	std::string text() const;
	// The lines that contain `part`.
	std::vector<std::string> grep(const std::string &part) const;
	// The exact time of the first line after `after` seconds that contains
	// `part`; -1 when there is none.
	double when(const std::string &part, double after = -1) const;
	// Seconds since the recorder started.
	double now() const;

	// The battle layer of the running scene, or null.
	static FightScene *RunningBattle();

private:
	struct CardView
	{
		int state = 0;
		int z = 0;
		int hp = 0;
		float bar = 0;
		float x = 0, y = 0, rotation = 0, scale = 0;
		bool moving = false;
	};

	void sample();
	void add(const std::string &line);
	void sampleCards(FightScene &battle);
	struct Watched
	{
		eng::RefPtr<eng::Node> node;
		// The phase of a skill animation, else 0.
		int phase = 0;
	};

	void sampleNodes(eng::Node *parent, std::vector<Watched> &seen);
	void sampleSounds();

	int64_t start;
	std::vector<std::string> log;
	std::vector<double> times;
	std::string scene;
	int state = -1;
	int fightIndex = 0;
	bool resultShown = false;
	std::map<std::string, CardView> cards;
	std::vector<Watched> effects;
	std::vector<Watched> skills;
	size_t soundCalls = 0;
};

#pragma once

#include "Classes/battle/FS_CardInfo.h"
#include "Classes/battle/FS_FightInfo.h"
#include "Classes/battle/FightSceneMusic.h"
#include "Classes/core/fs_fubenReward.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <vector>

namespace eng {
class LayerColor;
class Scene;
} // namespace eng

class CardLayer;
class FSBackGround;
class FSBeginAnimPanel;
class FightSceneGUI;
class FightSceneLogic;

// The one layer of a battle scene: it holds the battle's records, the nodes
// of the battle screen and the state machine that plays the report. The
// battle entry builds it through sharedFightScene, fills it and puts it into
// a new scene with scene(); the scene owns it. Its destruction clears the
// singleton, so every battle starts from a fresh layer. The battle's own
// nodes reach their layer through the tree (of), never through the
// singleton, so nothing of one battle reaches into the next.
class FightScene : public eng::Layer
{
public:
	static constexpr int TouchPriority = 0;
	// Z orders inside the layer.
	static constexpr int BackGroundZ = 0;
	static constexpr int CardLayerZ = 1;
	static constexpr int ResultPanelZ = 3;

	// The sprite sheets a battle loads: the card faces', then the skills'.
	static const char *const Sheets[10];

	// The current battle layer or null.
	static FightScene *s_fightScene;
	// The current battle layer, constructed (without its set-up) when there
	// is none; it is autoreleased until a scene takes it.
	static FightScene *sharedFightScene();
	// A new scene holding the current battle layer.
	static eng::RefPtr<eng::Scene> scene();
	// The battle layer `node` belongs to; null when it is in none.
	static FightScene *of(const eng::Node *node);
	// The battle layer of the running scene; null when no battle runs.
	static FightScene *OnRunningScene();
	// Lets go of the current layer without touching it: the next
	// sharedFightScene builds a new one, while the old plays on in its own
	// scene until that scene leaves.
	static void DetachShared();

	// The result panel of a finished battle, showing that battle's records;
	// the game-over state adds what it builds. Without one the battle rests
	// in its end state.
	using ResultPanelFactory = std::function<eng::RefPtr<eng::Node>(const FightScene &battle)>;
	static void SetResultPanelFactory(ResultPanelFactory factory);

	// The battle records, written by the entries before the scene runs.
	// The background node (z 0); the int selects nothing.
	void initBackGround(int kind);
	void initFightInfo(std::vector<FS_CardInfo> player, std::vector<FS_CardInfo> enemy,
		std::vector<FS_FightInfo> fights);
	void initFightResult(int result) { fightResult = result; }
	void initFightType(int type) { fightType = type; }
	void initCheckPointId(int id) { checkPointId = id; }
	// The arena's rank and score (the entry takes them from BattleStart).
	void initJingJiChangRank(int rank, int score);
	// The dungeon rewards (campaign and activity dungeon alike).
	void initRewardFuBen(fs_fubenReward reward) { fubenReward = std::move(reward); }
	// The set-up: the state machine (state 0), the battle sounds preloaded,
	// one tutorial step. Once per layer; a second call is refused.
	void setStart();
	// Adds the battle's sprite sheets to the frame cache, once per layer.
	void loadingRes();

	// What the states put on screen (called by FightSceneLogic).
	void showLoading();
	void hideLoading();
	void showBeginAnim();
	void showApproach();
	void showGameOver();

	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *touch) override;
	void onTouchEnded(eng::Touch *touch) override;
	void onEnter() override;
	void onExit() override;
	bool init() override;

	FSBeginAnimPanel *getBeginAnimPanel() const { return beginAnimPanel; }
	eng::LayerColor *getLoadingLayer() const { return loadingLayer; }
	FightSceneLogic *getSceneLogic() const { return sceneLogic; }
	CardLayer *getCardLayer() const { return cardLayer; }
	FSBackGround *getBackGround() const { return backGround; }
	eng::Node *getGameOverPanel() const { return gameOverPanel; }
	bool isResLoaded() const { return resLoaded; }

	// The battle records.
	int fightResult = 0;
	std::vector<FS_CardInfo> playerCardInfos;
	std::vector<FS_CardInfo> enemyCardInfos;
	// The attack list, until the approach hands it over to the card layer.
	std::vector<FS_FightInfo> fightInfos;
	fs_fubenReward fubenReward;
	int checkPointId = 0;
	int jingJiChangRank = 0;
	int jingJiChangScore = 0;
	int fightType = 0;
	FightSceneMusic sceneMusic;

	// Empties the texture cache (textures in use stay with their sprites).
	FightScene();

protected:
	// Stops the music, empties the texture cache and clears the singleton.
	~FightScene() override;

private:
	bool inForwardedState() const;

	static ResultPanelFactory resultPanelFactory;

	eng::RefPtr<FSBeginAnimPanel> beginAnimPanel;
	eng::RefPtr<eng::LayerColor> loadingLayer;
	eng::RefPtr<FightSceneLogic> sceneLogic;
	eng::RefPtr<CardLayer> cardLayer;
	eng::RefPtr<FSBackGround> backGround;
	eng::RefPtr<FightSceneGUI> sceneGUI;
	eng::RefPtr<eng::Node> gameOverPanel;
	bool resLoaded = false;
};

#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>

namespace eng {
class ImageView;
class Node;
class ProgressTimer;
class Scene;
class Sprite;
class WidgetLayer;
} // namespace eng

// The first screen: a 1.7 s splash, then the start controls (start, server
// choice, last account name). It also hosts the server panel, role creation
// and the opening story, and lives until entering the game replaces its
// scene. Built by the start-up through scene(); the pointers below are into
// its own scene graph and never owned.
class LoadingScene : public eng::Layer
{
public:
	// Tags of the splash's children.
	static constexpr int kEmblemTag = 1;
	static constexpr int kBarBackgroundTag = 2;
	static constexpr int kCaptionTag = 3;
	static constexpr int kPercentTag = 5;

	// A scene holding one new login screen; without a configured server the
	// screen fails to build and the scene stays empty.
	static eng::RefPtr<eng::Scene> scene();
	static eng::RefPtr<LoadingScene> create();
	// The loader thread's entry: fills the background tables.
	static void *loadDataRes(void *);

	LoadingScene();
	bool init() override;
	void onKeyBack() override;

	eng::Widget *getRegisterAccountLayout() const { return registerAccountLayout; }
	eng::Widget *getCreateRoleLayout() const { return roleCreationLayout; }
	eng::Widget *getLoginLayout() const { return loginLayout; }
	int32_t getPercent() const { return percent; }
	uint32_t getNewRoleId() const { return newRoleId; }
	void setNewRoleId(uint32_t id) { newRoleId = id; }

	// Splash and start controls.
	void updatePercent(float);
	void StarGame(float);
	void playBackGroundMusic();
	void stopBackGroundMusic();
	void playButtonMusic();
	void CloudMove(float);
	void clouddelete(eng::Node *node);
	void EndApp();
	void CancelEndApp();
	void openLoginPanel(eng::Widget *sender);

	// Server panel.
	void OpenServers(eng::Widget *sender);
	void CloseSelectServerPanel(eng::Widget *sender);

	// Role creation.
	void createRoleLayout();
	void toMainScene(eng::Widget *sender);
	void CloseCreateRole(eng::Widget *sender);
	void TabBrightByName(eng::Widget *head, const std::string &image);
	void ChangeProfession(eng::Widget *sender, const std::string &image);
	void ChangeProperty(eng::Widget *sender, const std::string &image);
	// Bar widths follow the card's stats, at most the width of the bar image.
	void ChangeAttribute(eng::ImageView *health, eng::ImageView *attack, eng::ImageView *defence,
		eng::ImageView *xianqi, uint32_t cardId);
	void OnClickDun(eng::Widget *sender);
	void OnClickZhan(eng::Widget *sender);
	void OnClickFa(eng::Widget *sender);
	void OnCLickChi(eng::Widget *sender);

	// The opening story, over role creation; the covered controls stop taking
	// touches so a blind tap cannot confirm a second role.
	void playOpenAnim();

	// The account panel, which nothing opens.
	void RegisterCB(eng::Widget *sender);
	void CloseLogin(eng::Widget *sender);

protected:
	~LoadingScene() override;

private:
	// One row of the profession table.
	struct Profession
	{
		const char *head;
		uint32_t cardId;
		const std::string &highlight;
		const std::string &profession;
		const std::string &property;
		const std::string &portrait;
	};
	static const Profession kProfessions[4];

	void showProfession(eng::Widget *sender, const Profession &row);
	eng::ImageView *headOf(const Profession &row) const;

	eng::Sprite *cloud = nullptr;
	eng::ProgressTimer *loadingBar = nullptr;
	int32_t percent = 0;
	eng::WidgetLayer *roleLayer = nullptr;
	eng::WidgetLayer *screenLayer = nullptr;
	eng::WidgetLayer *spareLayer = nullptr;
	eng::Widget *loginLayout = nullptr;
	eng::Widget *registerAccountLayout = nullptr;
	eng::Widget *roleCreationLayout = nullptr;
	eng::ImageView *headDun = nullptr;
	eng::ImageView *headZhan = nullptr;
	eng::ImageView *headFa = nullptr;
	eng::ImageView *headChi = nullptr;
	eng::ImageView *tabHighlight = nullptr;
	eng::ImageView *professionImage = nullptr;
	eng::ImageView *propertyImage = nullptr;
	eng::ImageView *picProfession = nullptr;
	eng::ImageView *picProperty = nullptr;
	eng::ImageView *barHealth = nullptr;
	eng::ImageView *barAttack = nullptr;
	eng::ImageView *barDefence = nullptr;
	eng::ImageView *barXianqi = nullptr;
	int32_t exitPending = 0;
	uint32_t newRoleId = 0;
	// Keeps the account panel alive once it is closed.
	eng::RefPtr<eng::Widget> keptAccountPanel;
};

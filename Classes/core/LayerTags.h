#pragma once

// Node tags of the panels that open over the hub. A panel takes its tag in
// initWithTag and is registered under it in the LayerManager, where reply
// handlers find it again. Every opener passes its panel's own constant.
enum LayerTag : int
{
	LAYER_PARTNER_INFO = 1000,      // PartnerInfo: card details
	LAYER_ENYUAN = 1001,            // EnyuanPanel: friends and enemies
	LAYER_EMAIL = 1002,             // EmailPanel: mail list
	LAYER_RESET_SKILL = 1003,       // ResetSkill: skill re-roll
	LAYER_XIANTU = 1004,            // XianTuPanel: campaign chapter map
	LAYER_UNUSED = 1005,            // no panel takes it
	LAYER_PARTNER = 1006,           // PartnerPanel: card collection
	LAYER_XIULIAN = 1007,           // XiuLianPanel: cultivation
	LAYER_BUZHEN = 1008,            // BuZhenPanel: formation
	LAYER_LEAVE_MESSAGE = 1009,     // LeaveMessage: write a mail
	LAYER_REVIEW_EMAIL = 1010,      // ReviewEmail: read one mail
	LAYER_SELECT_LEVELS = 1011,     // SelectLevels: campaign level select
	LAYER_XIANZHAN = 1012,          // XianZhan: arena
	LAYER_BAG = 1013,               // BagLayer: inventory
	LAYER_STRENGTH = 1014,          // StrengthLayer: equipment strengthening
	LAYER_CHUANGXIAN = 1015,        // ChuangXian: activity dungeons
	LAYER_COLOR_GIFT = 1016,        // ColorGiftLayer: event gifts
	LAYER_RECHARGE_GIFT = 1017,     // RechargeGift: first-recharge gift
	LAYER_UPLEVELS = 1018,          // Uplevels: card advancement result
};

// Keys of the hub's panels that are widgets of its widget layer rather than
// registered panels (HubLinks::SetPanel, Hub::Shop, Hub::DailyReward); they
// share the key space of the layer tags and take none of them.
enum HubPanelKey : int
{
	HUB_PANEL_STORE = 2001,         // Store: the shop
	HUB_PANEL_DAILY_REWARD = 2002,  // DailyReward: the daily login reward
};

// Tags of nodes that are not panels but live in the running scene beside them.
enum OverlayTag : int
{
	TAG_WAITTING_BAR = 999,     // a waiting indicator (also its z order)
	TAG_HUB_GUI_LAYER = 110,    // the hub's widget layer
	TAG_MSG_BOX = 99999,        // the message box
};

// Z orders of the overlays: both draw above every panel.
constexpr int Z_MSG_BOX = 999;
constexpr int Z_WAITTING_BAR = 999;

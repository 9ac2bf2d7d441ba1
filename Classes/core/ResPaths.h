#pragma once

#include <string>

// Resource paths that several screens share: role-creation images, the
// "selected" images of tab buttons, and folder prefixes that end in "/" and are
// joined directly with a file name. The names match the shipped files letter
// for letter, odd spellings included. Built before main, never changed.
namespace ResPaths {

// Role creation: profession heads, pictures, profession names and bodies.
inline const std::string RoleHeadDunSelected = "ui/account/build_role/head_dun_selected.png";
inline const std::string RoleHeadZhanSelected = "ui/account/build_role/head_zhan_selected.png";
inline const std::string RoleHeadFaSelected = "ui/account/build_role/head_fa_selected.png";
inline const std::string RoleHeadChiSelected = "ui/account/build_role/head_chi_selected.png";
inline const std::string RolePictureChi = "ui/account/build_role/pic_chi.png";
inline const std::string RolePictureDun = "ui/account/build_role/pic_dun.png";
inline const std::string RolePictureFa = "ui/account/build_role/pic_fa.png";
inline const std::string RolePictureZhan = "ui/account/build_role/pic_zhan.png";
inline const std::string RoleProfessionChi = "ui/account/build_role/profession_chi.png";
inline const std::string RoleProfessionDun = "ui/account/build_role/profession_dun.png";
inline const std::string RoleProfessionFa = "ui/account/build_role/profession_fa.png";
inline const std::string RoleProfessionZhan = "ui/account/build_role/profession_zhan.png";
inline const std::string RoleBody2001 = "icon/body/body2001.png";
inline const std::string RoleBody2002 = "icon/body/body2002.png";
inline const std::string RoleBody2003 = "icon/body/body2003.png";
inline const std::string RoleBody2005 = "icon/body/body2005.png";

// Arena tabs.
inline const std::string XianZhanTabJingjiSelected = "ui/xianzhan/btn_jingji_selected.png";
inline const std::string XianZhanTabJiangliSelected = "ui/xianzhan/btn_jiangli_selected.png";

// Campaign and activity icon folders.
inline const std::string LevelIconFolder = "icon/level/";
inline const std::string LevelNameIconFolder = "icon/level/level_name/";
inline const std::string ActivityIconFolder = "icon/activity/";

// Card collection tabs and portrait folders.
inline const std::string PartnerTabHuobanSelected = "ui/partner/btn_huoban_selected.png";
inline const std::string PartnerTabHunpoSelected = "ui/partner/btn_hunpo_selected.png";
inline const std::string BigHeadFolder = "ui/bigHead/";
inline const std::string SmallHeadFolder = "ui/smallHead/";
inline const std::string CardBigHeadFolder = "ui/cardbigHead/";
inline const std::string CommonFolder = "ui/common/";

// Cultivation tabs and pictures.
inline const std::string XiuLianTabChuanxiuSelected = "ui/xiulian/btn_chuanxiu_selected.png";
inline const std::string XiuLianTabLianxianSelected = "ui/xiulian/btn_lianxian_selected.png";
inline const std::string XiuLianTabPohunSelected = "ui/xiulian/btn_pohun_selected.png";
inline const std::string XiuLianPohunNormal = "ui/xiulian/pic_pohun_nomal.png";
inline const std::string XiuLianBottomChosen = "ui/xiulian/bottom-choseon.png";
inline const std::string XiuLianPohunNormalSecond = "ui/xiulian/pic_pohun_nomal.png";

// Inventory and strengthening tabs.
inline const std::string BagTabCailiaoSelected = "ui/bag/btn_cailiao_selected.png";
inline const std::string BagTabWuqiSelected = "ui/bag/btn_wuqi_selected.png";
inline const std::string BagTabHujiaSelected = "ui/bag/btn_hujia_selected.png";
inline const std::string BagTabFabaoSelected = "ui/bag/btn_fabao_selected.png";
inline const std::string StrengthenTabWuqiSelected = "ui/bag/strengthen/btn_strength_wuqi_selected.png";
inline const std::string StrengthenTabHujiaSelected = "ui/bag/strengthen/btn_strength_hujia_selected.png";
inline const std::string StrengthenTabFabaoSelected = "ui/bag/strengthen/btn_strength_fabao_selected.png";

// Mail tabs (the mail panel names its own images; these stay for reference).
inline const std::string EmailTabSystemSelected = "ui/Email/btn_sysemail_selected.png";
inline const std::string EmailTabPlayerNormal = "ui/Email/btn_playeremail_nomal.png";

// Friends and enemies tabs.
inline const std::string EnyuanTabFriendSelected = "ui/enyuan/btn_friend_selected.png";
inline const std::string EnyuanTabChoudiSelected = "ui/enyuan/btn_choudi_selected.png";
inline const std::string EnyuanTabYaoqingSelected = "ui/enyuan/btn_yaoqing_selected.png";
inline const std::string EnyuanTabFindSelected = "ui/enyuan/btn_find_selected.png";

// Item icon folders.
inline const std::string CailiaoIconFolder = "icon/cailiao/";
inline const std::string EquipIconFolder = "icon/equip/";
inline const std::string BigEquipIconFolder = "icon/bigequip/";

// Formation tabs.
inline const std::string BuZhenTabBuzhenSelected = "ui/buzhen/btn_buzhen_selected.png";
inline const std::string BuZhenTabFazhenSelected = "ui/buzhen/btn_fazhen_selected.png";

// Put-on and take-off buttons of the inventory lists.
inline const std::string BagPutOnNormal = "ui/bag/peidai2.png";
inline const std::string BagPutOnPressed = "ui/bag/peidai.png";
inline const std::string BagTakeOffNormal = "ui/bag/tuoxia01.png";
inline const std::string BagTakeOffPressed = "ui/bag/tuoxie02.png";

// Frame folders of the card details' equipment slots and of the gift panels.
inline const std::string EquipSlotFolder = "ui/common/";
inline const std::string GiftFrameFolder = "ui/common/";

} // namespace ResPaths

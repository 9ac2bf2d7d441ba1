// Loading every configuration table against the floor of parsing the same
// bytes with TinyXML-2. The data set is generated at the size of a live game
// into a temporary folder when the binary starts.
#include "Classes/core/CardsItemConfig.h"
#include "Classes/core/LevelsItemConfig.h"
#include "Classes/core/TableRegistry.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {
// name() indexes these two arrays with the literals 12 and 10, so their lengths and those numbers
// must change together.
const char *kNames[] = {"青云", "赤焰", "碧水", "铁臂", "紫电", "灵狐", "黑风", "白衣", "落雁", "飞燕", "玄冥", "天机"};
const char *kTitles[] = {"剑客", "法师", "仙子", "金刚", "狂刀", "道人", "书生", "老祖", "童子", "娘子"};

// The first part cycles every 12 names and the second moves on once per cycle, so pairs repeat
// after 120; the number at the end keeps names distinct. For 25 that gives kNames[1], kTitles[2]
// and "25": 赤焰仙子25.
std::string name(int i)
{
	return std::string(kNames[i % 12]) + kTitles[(i / 12) % 10] + std::to_string(i);
}

// Holds the generated tables twice over: as files under root/config, which the table loader reads,
// and as bytes in memory, which the parse floor and the byte count use.
struct DataSet
{
	std::string root;
	std::vector<std::pair<std::string, std::string>> files; // name, bytes

	// The temporary folder goes with the process.
	~DataSet()
	{
		// rmdir removes only empty folders, so the files go first, then config, then the root. A
		// file written there without an entry in `files` would keep both folders on disk.
		for(const auto &file : files)
			std::remove((root + "/config/" + file.first).c_str());
		::rmdir((root + "/config").c_str());
		::rmdir(root.c_str());
	}
};

// Writes one table: `count` rows, each given its attributes by `row`.
void addTable(DataSet &set, const std::string &file, const char *rowName, int count,
	const std::function<void(std::ostringstream &, int)> &row)
{
	std::ostringstream out;
	out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n";
	for(int i = 0; i < count; ++i)
	{
		// No space follows the row name, so each `row` callback must begin every attribute with
		// one. The callback writes attributes only; the element is closed here.
		out << "\t<" << rowName;
		row(out, i);
		out << "/>\n";
	}
	out << "</config>\n";
	// Only stored in memory here; generate() writes all files out at its end.
	set.files.emplace_back(file, out.str());
}

// Ids agree across the tables, so a row count or id base changed in one table may need the same
// change in those that refer to it.
DataSet generate()
{
	DataSet set;
	// mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
	// pointer to a literal.
	char pattern[] = "/tmp/bench_tables-XXXXXX";
	set.root = ::mkdtemp(pattern);
	std::string folder = set.root + "/config";
	::mkdir(folder.c_str(), 0755);

	// Card ids run from 1001 to 3000. Normal skills fall in 101 to 250 and gift skills in 251 to
	// 400, which together are exactly the ids of skill.xml below.
	addTable(set, "CardInfo.xml", "cardInfo", 2000, [](std::ostringstream &o, int i) {
		o << " card_id=\"" << 1001 + i << "\" card_name=\"" << name(i) << "\" card_lv=\"1\" race=\"" << 1 + i % 5
		  << "\" hp=\"" << 600 + i % 400 << "\" atk=\"" << 100 + i % 90 << "\" stage=\"0\" def=\"" << 50 + i % 40
		  << "\" gas=\"" << 30 + i % 30 << "\" quality=\"" << 1 + i % 4 << "\" crit_pro=\"" << 5 + i % 4
		  << "\" crit_val=\"150\" parry_pro=\"" << 3 + i % 4 << "\" parry_val=\"50\" parry_per=\"20\" hp_add=\""
		  << 30 + i % 40 << "\" atk_add=\"" << 6 + i % 8 << "\" def_add=\"" << 3 + i % 4 << "\" gas_add=\"" << 2 + i % 4
		  << "\" normal_skill=\"" << 101 + i % 150 << "\" gifts_skill=\"" << 251 + i % 150 << "\" icon=\"card" << 1001 + i
		  << "\" icon_small=\"head" << 1001 + i << "\" body=\"body" << 1001 + i << "\" des=\"" << name(i)
		  << "，身负绝学，行走江湖。\"";
	});
	// Four qualities of 20 stages each make the 80 rows. Row 25 has quality 2 and stage 6, so
	// needSoul is 10 + 30 = 40 and hp_add is 20 * 2 * 6 = 240.
	addTable(set, "stageLvUp.xml", "stageLvUp", 80, [](std::ostringstream &o, int i) {
		int quality = 1 + i / 20, stage = 1 + i % 20;
		o << " id=\"" << i + 1 << "\" cardquality=\"" << quality << "\" cardstage=\"" << stage << "\" needSoul=\""
		  << 5 * quality + 5 * stage << "\" hp_add=\"" << 20 * quality * stage << "\" atk_add=\"" << 4 * quality * stage
		  << "\" def_add=\"" << 2 * quality * stage << "\" gas_add=\"" << quality * stage << "\"";
	});
	// One soul per card, under the card's own id.
	addTable(set, "soulInfo.xml", "soulInfo", 2000, [](std::ostringstream &o, int i) {
		o << " soul_id=\"" << 1001 + i << "\" card_id=\"" << 1001 + i << "\" unreal_num=\"" << 20 + 10 * (i % 4) << "\"";
	});
	addTable(set, "skill.xml", "skill", 300, [](std::ostringstream &o, int i) {
		int texture = 1 + i % 12;
		o << " skill_id=\"" << 101 + i << "\" skill_name=\"" << name(i) << "斩\" skill_texture=\"" << texture
		  << "\" icon=\"skill" << 101 + i << "\" name_icon=\"skillname" << 101 + i << "\" atk_src=\"atk" << texture
		  << "\" fly_src=\"fly" << texture << "\" hit_src=\"hit" << texture << "\" atk_music=\"sound/skill/atk"
		  << texture << ".mp3\" fly_music=\"sound/skill/fly" << texture << ".mp3\" hit_music=\"sound/skill/hit"
		  << texture << ".mp3\" job=\"" << 1 + i % 5 << "\" priority=\"1\" quality=\"" << 1 + i % 4
		  << "\" lv=\"1\" type=\"1\" skill_act=\"1\" rate=\"100\" camp=\"1\" num=\"1\" add_val=\"120\" add_per=\"10\" "
			 "buff_id=\"0\" skill_des=\"对单体造成120%伤害\"";
	});
	// Ids end at 3000, just below the first equipment id, so the two ranges do not overlap.
	addTable(set, "item.xml", "item", 2000, [](std::ostringstream &o, int i) {
		o << " id=\"" << 1001 + i << "\" name=\"" << name(i) << "丹\" type=\"" << 1 + i % 5 << "\" vip_level=\"0\" use_able=\""
		  << i % 2 << "\" icon=\"item" << 1001 + i << "\" openDesc=\"\" info=\"修炼所需的材料，可在商城购买\" num=\"1\" gold=\""
		  << 100 + i % 500 << "\" parm_gold=\"0\" parm_item=\"1002|5\" parm_equip=\"\"";
	});
	addTable(set, "equip.xml", "equip", 1000, [](std::ostringstream &o, int i) {
		o << " id=\"" << 3001 + i << "\" name=\"" << name(i) << "剑\" quality=\"" << 1 + i % 4
		  << "\" desc=\"百炼而成的兵器\" icon=\"equip" << 3001 + i << "\" sell=\"" << 50 + i % 200
		  << "\" islvup=\"1\" init_lv=\"1\" max_lv=\"40\" place=\"" << 1 + i % 3 << "\" hp=\"" << i % 300
		  << "\" hp_add=\"10\" atk=\"" << 20 + i % 200 << "\" atk_add=\"6\" def=\"" << i % 100
		  << "\" def_add=\"3\" gas=\"0\" gas_add=\"0\" crit_pro=\"1\" crit_val=\"0\" parry_pro=\"0\" parry_val=\"0\" "
			 "parry_per=\"0\"";
	});
	addTable(set, "upequip.xml", "upequip", 100, [](std::ostringstream &o, int i) {
		int level = i + 1;
		o << " level=\"" << level << "\" weapon=\"" << 100 * level << "\" clothes=\"" << 80 * level << "\" adder=\""
		  << 120 * level << "\"";
	});
	// Copies 101 to 300 form a chain: last_id is the id before, and 0 for the first. The last ten
	// rows get type 3, the others type 1.
	addTable(set, "copy.xml", "copy", 200, [](std::ostringstream &o, int i) {
		o << " id=\"" << 101 + i << "\" normal_id=\"0\" name=\"" << name(i) << "山\" type=\"" << (i < 190 ? 1 : 3)
		  << "\" map=\"fubentu" << 1 + i % 20 << "\" difficult=\"1\" min_lv=\"" << 1 + i / 2
		  << "\" timetype=\"0\" starttime=\"1000\" endtime=\"2000\" last_id=\"" << (i == 0 ? 0 : 100 + i) << "\"";
	});
	// Fifteen levels for each of the 200 copies. Row 14 is level 60115, the last of copy 101, so
	// it is marked final and gives soulitem 10; row 15 starts copy 102. The equipment ids wrap
	// within 3001 to 4000, the range of equip.xml: row 999 names 4000 and 3002.
	addTable(set, "level.xml", "level", 3000, [](std::ostringstream &o, int i) {
		o << " id=\"" << 60101 + i << "\" name=\"" << name(i) << "·山门\" copy_id=\"" << 101 + i / 15
		  << "\" last_id=\"" << (i == 0 ? 0 : 60100 + i) << "\" lv=\"" << 1 + i / 30 << "\" energy=\"6\" prestige=\"1\" exp=\""
		  << 20 + i % 100 << "\" coin=\"" << 100 + i % 900 << "\" soulitem=\"" << (i % 15 == 14 ? 10 : 0)
		  << "\" equipitem=\"" << 3001 + i % 1000 << "|" << 3002 + i % 999 << "\" carditem=\"\" goodsitem=\"1002|1003\" "
		  << "final=\"" << (i % 15 == 14 ? 1 : 0) << "\" cnum=\"3\"";
	});
	// The need grows with the square of the level: 140 at level 1, 4100 at level 10.
	addTable(set, "playerLvUP.xml", "playerLvUP", 100, [](std::ostringstream &o, int i) {
		o << " player_lv=\"" << i + 1 << "\" next_need=\"" << 100 + 40 * (i + 1) * (i + 1) << "\"";
	});
	// Sells items 1001 to 1100, which item.xml defines.
	addTable(set, "shopItem.xml", "shopItem", 100, [](std::ostringstream &o, int i) {
		o << " id=\"" << i + 1 << "\" item_id=\"" << 1001 + i << "\" icon=\"item" << 1001 + i << "\" name=\"" << name(i)
		  << "丹\" info=\"修炼所需的材料\" num=\"" << 1 + i % 10 << "\" gold=\"" << 20 + i * 5 << "\"";
	});
	addTable(set, "recharge.xml", "recharge", 6, [](std::ostringstream &o, int i) {
		o << " id=\"" << i + 1 << "\" rmb=\"" << 6 * (i + 1) << "\" glod=\"" << 60 * (i + 1) << "\" give=\"" << 10 * i << "\"";
	});
	addTable(set, "VIPcost.xml", "VIPcost", 12, [](std::ostringstream &o, int i) {
		o << " vip=\"" << i + 1 << "\" cost=\"" << 100 * (i + 1) * (i + 1) << "\"";
	});
	// The types cycle through 1, 2 and 4; 3 never occurs.
	addTable(set, "huodong.xml", "huodong", 50, [](std::ostringstream &o, int i) {
		o << " id=\"" << i + 1 << "\" type=\"" << (i % 3 == 2 ? 4 : 1 + i % 3) << "\" tiaojian=\"" << 10 * (i + 1)
		  << "\" gold=\"5000\" equid=\"3001\" soulitem=\"10\" item=\"1001|2:1002|5\" carditem=\"0\"";
	});
	// Bands of 100 ranks without gaps, 1 to 100 up to 901 to 1000, with the score falling from
	// 1000 to 280.
	addTable(set, "scoreRule.xml", "scoreRule", 10, [](std::ostringstream &o, int i) {
		o << " id=\"" << i + 1 << "\" rank_min=\"" << i * 100 + 1 << "\" rank_max=\"" << (i + 1) * 100 << "\" score=\""
		  << 1000 - 80 * i << "\" des=\"第" << i * 100 + 1 << "至" << (i + 1) * 100 << "名\"";
	});
	addTable(set, "firstRank.xml", "firstRank", 20, [](std::ostringstream &o, int i) {
		o << " id=\"" << i + 1 << "\" rank=\"" << (i + 1) * 10 << "\" reward_id=\"1002\" reward_num=\"" << 20 - i
		  << "\" des=\"首次进入前" << (i + 1) * 10 << "名\" title=\"名动四方\" score=\"" << 2000 - 50 * i
		  << "\" type=\"1\"";
	});
	// Row 24 alone holds a list of pairs; the other rows share one plain value.
	addTable(set, "gameConfig.xml", "gameConfig", 30, [](std::ostringstream &o, int i) {
		o << " id=\"" << i + 1 << "\" key=\"setting" << i + 1 << "\" value=\""
		  << (i + 1 == 24 ? "1:1|5:2|10:3|15:4|20:5" : "1.0.3") << "\" type=\"string\" des=\"设置项\"";
	});
	// The suffix of this file name is the lang value that Config.xml gets below.
	addTable(set, "lang_zh-cn.xml", "lang", 500, [](std::ostringstream &o, int i) {
		o << " name=\"TEXT_KEY_" << i << "\" value=\"这是第" << i << "条界面文字，体力不足时显示\"";
	});

	// A property list has keys and values instead of attribute rows, so addTable does not fit and
	// the text is built by hand.
	std::ostringstream words;
	words << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
	for(int i = 0; i < 100; ++i)
		words << "\t<key>word" << i << "</key>\n\t<true/>\n";
	words << "</dict>\n</plist>\n";
	set.files.emplace_back("dick.plist", words.str());

	// Also built by hand, because the server entries are nested inside the gateway element.
	std::ostringstream client;
	client << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<resources_s>\n\t<gateway value=\"http://127.0.0.1:8642/\">\n";
	for(int i = 0; i < 20; ++i)
		client << "\t\t<gateway_s name=\"" << name(i) << "服\" value=\"http://127.0.0.1:8642/s" << i
			   << "\" serverid=\"" << i + 1 << "\"/>\n";
	client << "\t</gateway>\n\t<lang value=\"zh-cn\"/>\n\t<version value=\"1.0.3\"/>\n"
		   << "\t<resources name=\"music\" value=\"sound/main.mp3\"/>\n</resources_s>\n";
	set.files.emplace_back("Config.xml", client.str());

	// Binary mode keeps the files byte for byte equal to the copies in memory. Each stream is a
	// temporary, closed at the end of its statement, so the data is written out before anything
	// loads it.
	for(const auto &file : set.files)
		std::ofstream(folder + "/" + file.first, std::ios::binary) << file.second;
	return set;
}

// Generated on the first call and kept until the process exits normally. Both benchmarks call it
// before their loops, so generation is not timed.
const DataSet &dataSet()
{
	static const DataSet set = generate();
	return set;
}

// The launch tables, then the loader thread's, in their order.
bool loadAll()
{
	const bool launch = TableRegistry::LoadAll(TableThread::Launch);
	// The loader call stands left of && so that it runs even when a launch table failed; the other
	// way round, the short circuit would skip it and the pass would measure less work.
	return TableRegistry::LoadAll(TableThread::Loader) && launch;
}

// Both benchmarks report this same sum per iteration, which makes their bytes per second
// comparable.
size_t totalBytes()
{
	size_t bytes = 0;
	for(const auto &file : dataSet().files)
		bytes += file.second.size();
	return bytes;
}
}

static void BM_LoadAllTables(benchmark::State &state)
{
	eng::FileUtils::getInstance().setSearchRoots({dataSet().root});
	for(auto _ : state)
	{
		// Tables still loaded from the previous iteration are dropped off the clock, so each timed
		// pass starts from an empty registry and the teardown does not count.
		state.PauseTiming();
		TableRegistry::DestroyAll();
		state.ResumeTiming();
		if(!loadAll())
			state.SkipWithError("a table did not load");
	}
	// Read from the tables the last iteration left loaded. The set has 2000 card rows and 3000
	// level rows, so a different number means that rows were lost or merged.
	state.counters["cards"] = double(CardsItemConfig::GetInstance()->GetCards().size());
	state.counters["levels"] = double(LevelsItemConfig::GetInstance()->GetItems().size());
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(totalBytes()));
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// Parses from memory, so neither file access nor the filling of tables is in this figure; the gap
// to BM_LoadAllTables is what those cost.
static void BM_ParseOnly(benchmark::State &state)
{
	const DataSet &set = dataSet();
	for(auto _ : state)
	{
		for(const auto &file : set.files)
		{
			// A new document for each file, so building and freeing its tree is part of the
			// measured time.
			tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
			if(document.Parse(file.second.data(), file.second.size()) != tinyxml2::XML_SUCCESS)
				state.SkipWithError("parse failed");
			// Makes the result count as used, so that the compiler cannot drop the work behind it.
			benchmark::DoNotOptimize(document.RootElement());
		}
	}
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(totalBytes()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

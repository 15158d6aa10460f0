// InsertModel against the stand-in host: the file written, the three texts, the quiet endings.
#include "host/model_insertion.h"

#include <gtest/gtest.h>

#include "standin/model_builders.h"
#include "standin/scripted_environment.h"
#include "standin/test_files.h"

namespace kelvo {
namespace {

using namespace testing;

class InsertModelTest : public ::testing::Test {
 protected:
  InsertModelTest() {
    environment_.appData = folder_ / "AppData Roaming";  // a blank in the path
    Face(model_, FaceId::Front).Entities = {LineRecord(0, 0, 0, 10, 20, 30)};
  }
  std::filesystem::path InsertedFile() const {
    return folder_ / "AppData Roaming" / "Kelvo" / "261215090507.dxf";
  }

  ScratchFolder folder_;
  FakeDesktop desktop_;
  StandInHost host_{desktop_};
  HostLink link_{desktop_};
  ModelState model_;
  ScriptedEnvironment environment_{&host_, folder_.path()};
};

TEST_F(InsertModelTest, WritesTheModelAndHasTheHostInsertItAtTheOrigin) {
  InsertModel(model_, link_, environment_);
  ASSERT_TRUE(std::filesystem::exists(InsertedFile()));
  ASSERT_EQ(desktop_.copyData.size(), 3u);
  EXPECT_EQ(desktop_.copyData[0].bytes, UnicodeCopyData(u"\u0003_filedia 0\n"));
  EXPECT_EQ(
      desktop_.copyData[1].bytes,
      UnicodeCopyData(u"\u0003-INSERT\r\"" + InsertedFile().u16string() + u"\"\rS \rR \r0,0\r"));
  EXPECT_EQ(desktop_.copyData[2].bytes, UnicodeCopyData(u"\u0003_filedia 1\n"));
  ASSERT_EQ(host_.Insertions().size(), 1u);
  EXPECT_EQ(host_.Insertions()[0].file, InsertedFile().u16string());
  EXPECT_EQ(host_.Insertions()[0].point, u"0,0");
  EXPECT_FALSE(host_.Waiting());
}

TEST_F(InsertModelTest, AnEmptyModelOrNoHostSendsNothing) {
  ModelState empty;
  InsertModel(empty, link_, environment_);
  EXPECT_TRUE(std::filesystem::exists(InsertedFile()));  // the skeleton is written all the same
  EXPECT_TRUE(desktop_.copyData.empty());

  FakeDesktop noHost;
  HostLink link(noHost);
  InsertModel(model_, link, environment_);
  EXPECT_TRUE(noHost.copyData.empty());
}

TEST_F(InsertModelTest, AHostClosingInTheMiddleEndsTheInsertionQuietly) {
  host_.Script({{UserAction::Quit}});
  InsertModel(model_, link_, environment_);
  EXPECT_EQ(desktop_.copyData.size(), 1u);  // the file dialogs off, then the host was gone
  EXPECT_TRUE(host_.Insertions().empty());
  EXPECT_LE(environment_.elapsed, 2 * std::chrono::seconds(120));
}

TEST_F(InsertModelTest, AHostThatStopsAnsweringEndsTheInsertionQuietly) {
  desktop_.Window(host_.mainWindow).onCopyData = [](auto, const auto&) {
    return SendOutcome::NotAnswering;
  };
  EXPECT_THROW(InsertModel(model_, link_, environment_), QuietEnd);
  EXPECT_TRUE(std::filesystem::exists(InsertedFile()));
}

TEST_F(InsertModelTest, AnUnknownApplicationDataFolderIsReportedAndNothingIsWritten) {
  environment_.appData.reset();
  EXPECT_THROW(InsertModel(model_, link_, environment_), KelvoError);
  EXPECT_TRUE(desktop_.copyData.empty());
}

TEST_F(InsertModelTest, APathTooLongToTypeIsRefusedBeforeTheFileIsWritten) {
  environment_.appData = folder_ / std::string(240, 'a');
  EXPECT_THROW(InsertModel(model_, link_, environment_), CommandTooLongError);
  EXPECT_TRUE(desktop_.copyData.empty());
  EXPECT_FALSE(
      std::filesystem::exists(folder_ / std::string(240, 'a') / "Kelvo" / "261215090507.dxf"));
}

TEST_F(InsertModelTest, TheWireframeIsInsertedTheSameWayAndAnEmptyOneNotAtAll) {
  Wireframe empty;
  InsertWireframe(empty, link_, environment_);
  EXPECT_TRUE(desktop_.copyData.empty());

  Wireframe wireframe;
  wireframe.edges.push_back({EdgeShape::Line, {0, 0, 0}, {10, 20, 30}});
  InsertWireframe(wireframe, link_, environment_);
  ASSERT_EQ(host_.Insertions().size(), 1u);
  EXPECT_EQ(host_.Insertions()[0].file, InsertedFile().u16string());
  EXPECT_EQ(host_.Insertions()[0].point, u"0,0");
  const std::string written = ReadFileBytes(InsertedFile());
  EXPECT_NE(written.find("LINE\r\n  8\r\nKELVO-EDGES"), std::string::npos);
}

}  // namespace
}  // namespace kelvo

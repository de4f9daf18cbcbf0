#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "../support/temp_dir.h"
#include "commands/config.h"
#include "shell/task_runner.h"

namespace talvora {
namespace {

// Saves pressed back to back each derive their key on a thread of their own, which takes
// about as long for each: without an order of their own, either could write last.
TEST(TaskRunner, SavesWriteInTheOrderTheyWereStarted) {
    TempDir dir;
    const auto context = std::make_shared<AppContext>(dir.path() / "config", "http://127.0.0.1:9");
    std::vector<Message> answers;
    TaskRunner runner([&](Message m) { answers.push_back(std::move(m)); });
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        answers.clear();
        const Json first{{"round", round}, {"save", 1}};
        const Json second{{"round", round}, {"save", 2}};
        runner.start(BackgroundTask::SaveConfig{first, context, 1});
        runner.start(BackgroundTask::SaveConfig{second, context, 2});
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, 60000));
        EXPECT_EQ(answers,
                  (std::vector<Message>{Message::ConfigSaved{1, {}}, Message::ConfigSaved{2, {}}}));
        const auto on_disk = load_config(*context);
        ASSERT_TRUE(on_disk) << on_disk.error();
        EXPECT_EQ(*on_disk, second);
    }
}

// What the process does when its window closes: it waits for the saves but not for the
// answers, which are never delivered.
TEST(TaskRunner, WaitingForSavesLeavesTheFileWritten) {
    TempDir dir;
    const auto context = std::make_shared<AppContext>(dir.path() / "config", "http://127.0.0.1:9");
    TaskRunner runner([](Message) {});
    const Json document{{"domains", Json::object()}};
    runner.start(BackgroundTask::SaveConfig{document, context, 1});
    TaskRunner::wait_for_saves();
    const auto on_disk = load_config(*context);
    ASSERT_TRUE(on_disk) << on_disk.error();
    EXPECT_EQ(*on_disk, document);
}

}  // namespace
}  // namespace talvora

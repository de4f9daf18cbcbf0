/*
 * Tests the update function, which applies a Message to the App state and may hand back one
 * BackgroundTask for work done off the page. Each test builds a fresh App, sends messages in turn,
 * and checks the changed fields and any returned task. task_as unwraps a task to one kind, so a
 * test can read the inputs that task carries. Saves and projection runs carry increasing numbers,
 * and the answer tests check that only the latest one's answer changes the state.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

#include "app/update.h"

namespace talvora {
namespace {

ContextHandle test_context() {
    // The folder does not exist and the URL is never reached, because the tasks returned here are
    // only inspected and never run.
    return std::make_shared<AppContext>("/nonexistent/config", "http://x");
}

template <typename T, typename Variant>
struct IsAlternative;
// True when T is one of the variant's alternatives. The partial specialisation unpacks the
// variant's types and folds is_same over them.
template <typename T, typename... Ts>
struct IsAlternative<T, std::variant<Ts...>> : std::bool_constant<(std::is_same_v<T, Ts> || ...)> {
};

// The task as one kind, or nullptr when it is of another kind or there is none.
template <typename T>
const T* task_as(const std::optional<BackgroundTask>& task) {
    if (!task) return nullptr;
    // Each alternative of the task's value is itself a variant of task kinds. The visitor calls
    // get_if only on a group that can hold T, because get_if with a type that is not among a
    // variant's alternatives does not compile.
    return std::visit(
        [](const auto& group) -> const T* {
            if constexpr (IsAlternative<T, std::decay_t<decltype(group)>>::value) {
                return std::get_if<T>(&group);
            } else {
                return nullptr;
            }
        },
        task->value);
}

App fresh_app() {
    App app;
    app.context = test_context();
    return app;
}

ScenarioEvent event(std::string id) {
    // Only the id, name and timing are set, so severity and probability keep their member
    // defaults.
    return ScenarioEvent{.event_id = id, .name = "Name " + id, .timing_days = 3.0};
}

// A readable projection outcome. Tests copy it and then erase or change single fields.
const Json kOutcome = Json::parse(R"({
    "scenario_name": "s", "probability_weighted_stress": {}, "peak_stress": {"a": 1.5},
    "risk_score": 42, "expected_duration_days": 3.5, "domain_trajectories": {},
    "regime_classification": "calm", "narrative": "n", "comparable_periods": []})");

// Messages that change one field and start nothing.
TEST(Update, SimpleFieldMessagesSetTheirFieldAndStartNoTask) {
    struct Case {
        const char* name;
        Message message;
        std::function<bool(const App&)> check;
    };
    // Each case pairs a message with a check of the field it should set. The config text case also
    // expects the editor to be marked unsaved. The CSV path is stored with its spaces, untrimmed.
    const std::vector<Case> cases = {
        {"navigate", Message::Navigate{Page::Settings},
         [](const App& a) { return a.page == Page::Settings; }},
        {"csv path", Message::CsvPathChanged{"  /data/x.csv "},
         [](const App& a) { return a.analysis.csv_path == "  /data/x.csv "; }},
        {"picked", Message::CsvPicked{"/picked.csv"},
         [](const App& a) { return a.analysis.csv_path == "/picked.csv"; }},
        {"result tab", Message::SelectResultTab{ResultTab::Hurst},
         [](const App& a) { return a.analysis.result_tab == ResultTab::Hurst; }},
        {"search", Message::EventSearchChanged{"oil"},
         [](const App& a) { return a.scenario.event_search == "oil"; }},
        {"scenario name", Message::ScenarioNameChanged{"Shock"},
         [](const App& a) { return a.scenario.scenario_name == "Shock"; }},
        {"config text", Message::ConfigTextChanged{"{ edited"},
         [](const App& a) { return a.config_text == "{ edited" && a.config_dirty; }},
    };
    // Every case runs on its own fresh App, so a check cannot pass on a field set by an earlier
    // case.
    for (const Case& c : cases) {
        App app = fresh_app();
        EXPECT_FALSE(update(app, c.message).has_value()) << c.name;
        EXPECT_TRUE(c.check(app)) << c.name;
    }
}

TEST(Update, CancelledPickKeepsThePath) {
    // A pick without a path must leave both an empty and a set path as they were, and must start
    // no task.
    for (const std::string before : {"", "/kept.csv"}) {
        App app = fresh_app();
        app.analysis.csv_path = before;
        EXPECT_FALSE(update(app, Message::CsvPicked{std::nullopt}));
        EXPECT_EQ(app.analysis.csv_path, before);
    }
}

TEST(Update, TaskStartingMessagesCopyTheirInputs) {
    // BrowseCsv, RunAnalysis, LoadConfig and a SaveConfig with a loaded document each return their
    // own kind of task.
    App app = fresh_app();
    app.analysis.csv_path = " /with spaces.csv ";
    app.analysis.analysis_error = "old";

    auto browse = update(app, Message::BrowseCsv{});
    ASSERT_TRUE(browse);
    EXPECT_TRUE(task_as<BackgroundTask::PickCsvFile>(browse) != nullptr);

    auto run = update(app, Message::RunAnalysis{});
    ASSERT_TRUE(run);
    auto* analysis = task_as<BackgroundTask::RunAnalysis>(run);
    ASSERT_NE(analysis, nullptr);
    // The path reaches the task untrimmed, and the task shares the app's context pointer.
    EXPECT_EQ(analysis->csv_path, " /with spaces.csv ");
    EXPECT_EQ(analysis->context, app.context);
    EXPECT_TRUE(app.analysis.analysis_running);
    // Starting a run sets the running flag and clears the earlier error before any answer comes.
    EXPECT_FALSE(app.analysis.analysis_error);

    // A second run is not refused; the page guards against it.
    EXPECT_TRUE(update(app, Message::RunAnalysis{}));

    auto load = update(app, Message::LoadConfig{});
    ASSERT_TRUE(load);
    EXPECT_TRUE(task_as<BackgroundTask::LoadConfig>(load) != nullptr);
    EXPECT_TRUE(app.config_loading);

    // No configuration loaded: save does nothing.
    EXPECT_FALSE(update(app, Message::SaveConfig{}));

    app.config_value = Json{{"domains", Json::array()}};
    auto save = update(app, Message::SaveConfig{});
    ASSERT_TRUE(save);
    auto* saving = task_as<BackgroundTask::SaveConfig>(save);
    ASSERT_NE(saving, nullptr);
    // Changing config_value after the task is made shows that the task holds its own copy of the
    // document.
    app.config_value = Json{{"changed", true}};
    EXPECT_EQ(saving->config, (Json{{"domains", Json::array()}})) << "the task owns a copy";
    EXPECT_EQ(saving->context, app.context);
}

TEST(Update, AnalysisAnswerSetsResultOrErrorAndKeepsEarlierResult) {
    App app = fresh_app();
    // Each answer ends the running state. An error keeps the last good result shown.
    update(app, Message::RunAnalysis{});
    update(app, Message::AnalysisFinished{Json{{"summary", 1}}});
    EXPECT_FALSE(app.analysis.analysis_running);
    EXPECT_EQ(app.analysis.analysis_result, (Json{{"summary", 1}}));
    EXPECT_FALSE(app.analysis.analysis_error);

    update(app, Message::RunAnalysis{});
    update(app, Message::AnalysisFinished{std::unexpected<std::string>("Upload failed")});
    EXPECT_FALSE(app.analysis.analysis_running);
    EXPECT_EQ(app.analysis.analysis_error, "Upload failed");
    EXPECT_EQ(app.analysis.analysis_result, (Json{{"summary", 1}})) << "earlier result stays";

    // No run precedes this answer, and its value still clears the error.
    update(app, Message::AnalysisFinished{Json::array()});
    EXPECT_FALSE(app.analysis.analysis_error) << "a value clears the error";
}

TEST(Update, ScenarioEventsAddRemoveAndSetWithIndexGuards) {
    App app = fresh_app();
    // Two entries share the id e1, which shows that AddScenarioEvent copies the first match. An
    // unknown id adds nothing.
    app.scenario.event_catalog = {
        {"e1", "Rate hike", "macro", 30.0},
        {"e2", "Exchange hack", "crypto", 2.0},
        {"e1", "Duplicate id", "other", 99.0},
    };

    update(app, Message::AddScenarioEvent{"missing"});
    EXPECT_TRUE(app.scenario.scenario_events.empty());

    update(app, Message::AddScenarioEvent{"e1"});
    update(app, Message::AddScenarioEvent{"e2"});
    update(app, Message::AddScenarioEvent{"e1"});  // the same id again appends again
    ASSERT_EQ(app.scenario.scenario_events.size(), 3u);
    // A copied event starts with severity and probability 0.5 and takes its timing from the
    // catalogue entry, here 30 days.
    EXPECT_EQ(app.scenario.scenario_events[0], (ScenarioEvent{"e1", "Rate hike", 0.5, 0.5, 30.0}))
        << "first matching catalogue entry is copied";
    EXPECT_EQ(app.scenario.scenario_events[2].name, "Rate hike");

    // Index 1 is the e2 event. Values outside 0 to 1 are kept as given.
    update(app, Message::SetEventSeverity{1, 7.5});
    update(app, Message::SetEventProbability{1, -0.25});
    EXPECT_EQ(app.scenario.scenario_events[1].severity, 7.5) << "stored without clamping";
    EXPECT_EQ(app.scenario.scenario_events[1].probability, -0.25);

    const auto before = app.scenario.scenario_events;
    // With three events, indexes 3 and 99 are past the end. Each of these messages returns no task
    // and leaves the list unchanged.
    for (Message m :
         {Message(Message::RemoveScenarioEvent{3}), Message(Message::SetEventSeverity{3, 1.0}),
          Message(Message::SetEventProbability{99, 1.0})}) {
        EXPECT_FALSE(update(app, m));
        EXPECT_EQ(app.scenario.scenario_events, before) << "out-of-range index is ignored";
    }

    // Removing index 0 shifts the rest down in order, leaving e2 and then the second e1.
    update(app, Message::RemoveScenarioEvent{0});
    ASSERT_EQ(app.scenario.scenario_events.size(), 2u);
    EXPECT_EQ(app.scenario.scenario_events[0].event_id, "e2");
    EXPECT_EQ(app.scenario.scenario_events[1].event_id, "e1");
}

TEST(Update, ProjectionCycle) {
    App app = fresh_app();
    app.scenario.scenario_name = "Shock";
    app.scenario.scenario_events = {event("e1")};
    app.scenario.projection_error = "old";

    // The task carries a request built from the name and events as they are when the message
    // arrives.
    auto task = update(app, Message::RunProjection{});
    ASSERT_TRUE(task);
    auto* projection = task_as<BackgroundTask::ProjectScenario>(task);
    ASSERT_NE(projection, nullptr);
    EXPECT_EQ(projection->request["name"], "Shock");
    EXPECT_EQ(projection->request["events"].size(), 1u);
    EXPECT_TRUE(app.scenario.projection_running);
    EXPECT_FALSE(app.scenario.projection_error);

    // Later edits do not reach a request already handed over.
    update(app, Message::ScenarioNameChanged{"Other"});
    EXPECT_EQ(projection->request["name"], "Shock");

    // The answer carries run number 1, which this fresh App accepts as the answer to its run.
    update(app, Message::ProjectionFinished{1, kOutcome});
    EXPECT_FALSE(app.scenario.projection_running);
    ASSERT_TRUE(app.scenario.projection);
    EXPECT_EQ(app.scenario.projection->risk_score, 42.0);

    Json missing_risk = kOutcome;
    missing_risk.erase("risk_score");
    // An outcome without risk_score fails to parse. The error names the field, and the earlier
    // projection stays shown.
    update(app, Message::ProjectionFinished{1, missing_risk});
    EXPECT_EQ(app.scenario.projection_error,
              "Failed to parse projection result: missing field `risk_score`");
    EXPECT_EQ(app.scenario.projection->risk_score, 42.0) << "previous outcome stays";

    // A failed run sets the error and also keeps the shown projection.
    update(app, Message::ProjectionFinished{1, std::unexpected<std::string>("Projection failed")});
    EXPECT_EQ(app.scenario.projection_error, "Projection failed");
    EXPECT_TRUE(app.scenario.projection);

    // ClearScenario empties the name, the events and the projection.
    update(app, Message::ClearScenario{});
    EXPECT_FALSE(app.scenario.projection);
    EXPECT_TRUE(app.scenario.scenario_events.empty());
    EXPECT_TRUE(app.scenario.scenario_name.empty());
    EXPECT_EQ(app.scenario.projection_error, "Projection failed") << "error survives a clear";

    // The answer numbered 1 is still taken after the clear.
    update(app, Message::ProjectionFinished{1, kOutcome});
    EXPECT_FALSE(app.scenario.projection_error) << "a readable outcome clears the error";
}

TEST(Update, ConfigurationLoadSelectAndSave) {
    App app = fresh_app();
    const Json config = Json::parse(R"({"domains": {"b": [1, 2.0], "a": {}}, "envelope": 1})");

    // No configuration yet: selecting a section changes only the section.
    app.config_text = "typed";
    // With no document loaded, switching sections keeps the typed text as it is.
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    EXPECT_EQ(app.config_section, ConfigSection::Domains);
    EXPECT_EQ(app.config_text, "typed");

    update(app, Message::LoadConfig{});
    // A failed load sets the error and leaves config_value empty.
    update(app, Message::ConfigLoaded{std::unexpected<std::string>("No such file")});
    EXPECT_FALSE(app.config_loading);
    EXPECT_EQ(app.config_error, "No such file");
    EXPECT_FALSE(app.config_value);

    update(app, Message::ConfigLoaded{config});
    EXPECT_EQ(app.config_value, config);
    // The section text lists a before b although the source has b first, so the pretty printer
    // sorts keys, indents by two spaces, and keeps 2.0 as a floating point value.
    EXPECT_EQ(app.config_text, "{\n  \"a\": {},\n  \"b\": [\n    1,\n    2.0\n  ]\n}");
    EXPECT_FALSE(app.config_dirty);
    EXPECT_EQ(app.config_error, "No such file") << "only a successful save clears it";

    // Envelopes falls back to `envelope`; the document has no thresholds under either name.
    update(app, Message::SelectConfigSection{ConfigSection::Thresholds});
    EXPECT_EQ(app.config_text, "");
    update(app, Message::SelectConfigSection{ConfigSection::Envelopes});
    EXPECT_EQ(app.config_text, "1");

    // Switching sections folds the edit into the document; it stays unsaved.
    update(app, Message::ConfigTextChanged{"[2]"});
    // The typed [2] is written into the document's envelope member before the Domains text is
    // shown.
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    EXPECT_TRUE(app.config_dirty) << "switching sections keeps unsaved mark";
    EXPECT_EQ(app.config_section, ConfigSection::Domains);
    EXPECT_EQ(app.config_text, section_text(config, ConfigSection::Domains));
    Json edited = config;
    edited["envelope"] = Json::array({2});
    EXPECT_EQ(app.config_value, edited);

    auto save = update(app, Message::SaveConfig{});
    ASSERT_TRUE(save);
    ASSERT_NE(task_as<BackgroundTask::SaveConfig>(save), nullptr);
    EXPECT_EQ(task_as<BackgroundTask::SaveConfig>(save)->config, edited)
        << "the edit is saved, also after switching sections";

    // A failed save sets its error and keeps the editor marked unsaved.
    update(app, Message::ConfigSaved{1, std::unexpected<std::string>("disk full")});
    EXPECT_EQ(app.config_error, "disk full");
    EXPECT_TRUE(app.config_dirty);

    // Pressed again, the save writes the same document and its success clears the error.
    auto again = update(app, Message::SaveConfig{});
    ASSERT_NE(task_as<BackgroundTask::SaveConfig>(again), nullptr);
    EXPECT_EQ(task_as<BackgroundTask::SaveConfig>(again)->config, edited);
    // The answer names the second save, so it is the current one, and its success clears both the
    // error and the unsaved mark.
    update(app, Message::ConfigSaved{2, {}});
    EXPECT_FALSE(app.config_error);
    EXPECT_FALSE(app.config_dirty);
}

// Save Config writes what was typed: the edited section replaces its member in the loaded
// document (or is added under the built-in default's name); a text that does not parse is
// reported and nothing is written.
TEST(Update, SaveFoldsTheTypedSectionIntoTheDocument) {
    struct Case {
        const char* name;
        const char* loaded;
        ConfigSection section;
        std::string typed;
        std::optional<const char*> saved;  // none: the save is refused with an error
    };
    // The cases show the folding rules. A member already present under the plural name is written
    // there; otherwise the section goes under the default name, envelope or stress_thresholds.
    // Empty text for a missing section adds nothing. Empty text for an existing member, two JSON
    // values, or a document that is not an object all refuse the save.
    const Case cases[] = {
        {"edited member", R"({"domains": {"a": 1}, "x": true})", ConfigSection::Domains,
         "{\n  \"a\": 2\n}", R"({"domains": {"a": 2}, "x": true})"},
        {"plural name first", R"({"envelopes": 1, "envelope": 2})", ConfigSection::Envelopes, "3",
         R"({"envelopes": 3, "envelope": 2})"},
        {"default's name", R"({"stress_thresholds": {"low": 0.2}})", ConfigSection::Thresholds,
         R"({"low": 0.1})", R"({"stress_thresholds": {"low": 0.1}})"},
        {"missing section added", R"({"domains": {}})", ConfigSection::Thresholds,
         R"({"low": 0.1})", R"({"domains": {}, "stress_thresholds": {"low": 0.1}})"},
        {"missing envelopes added", R"({})", ConfigSection::Envelopes, "[]", R"({"envelope": []})"},
        {"nothing typed for a missing section", R"({"domains": {}})", ConfigSection::Envelopes, "",
         R"({"domains": {}})"},
        {"malformed", R"({"domains": {"a": 1}})", ConfigSection::Domains, "{\"a\": ", {}},
        {"emptied member", R"({"domains": {"a": 1}})", ConfigSection::Domains, "", {}},
        {"two documents", R"({"domains": 1})", ConfigSection::Domains, "1 2", {}},
        {"document no object", R"([1])", ConfigSection::Domains, "{}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App app = fresh_app();
        const Json loaded = Json::parse(c.loaded);
        // The section is selected before loading, so the load fills config_text with that
        // section's text, which ConfigTextChanged then replaces.
        update(app, Message::SelectConfigSection{c.section});
        update(app, Message::ConfigLoaded{loaded});
        update(app, Message::ConfigTextChanged{c.typed});

        auto save = update(app, Message::SaveConfig{});
        if (c.saved) {
            ASSERT_NE(task_as<BackgroundTask::SaveConfig>(save), nullptr);
            EXPECT_EQ(task_as<BackgroundTask::SaveConfig>(save)->config, Json::parse(*c.saved));
            EXPECT_EQ(app.config_value, Json::parse(*c.saved));
            EXPECT_FALSE(app.config_error);
            update(app, Message::ConfigSaved{1, {}});
            EXPECT_FALSE(app.config_dirty);
        } else {
            // On refusal only the error changes. The loaded document stays, the text stays for
            // correcting, and the editor stays unsaved.
            EXPECT_FALSE(save) << "nothing is written";
            EXPECT_EQ(app.config_value, loaded);
            EXPECT_TRUE(app.config_dirty);
            EXPECT_EQ(app.config_text, c.typed);
            ASSERT_TRUE(app.config_error);
            // The expected error follows from the typed text. If it parses as JSON, the refusal is
            // because the document is not an object; otherwise the error carries the reader's own
            // message.
            const auto reader = parse_json_text(c.typed);
            EXPECT_EQ(*app.config_error,
                      reader ? "Config edit not saved: the configuration is not a JSON object"
                             : "Config parse error: " + reader.error());
        }
    }
}

// Text typed while a save runs is not in the file that save writes: its answer must not mark
// the editor saved, or the next section switch would drop the text.
TEST(Update, TypingDuringASaveStaysUnsaved) {
    App app = fresh_app();
    update(app, Message::ConfigLoaded{Json::parse(R"({"domains": {"a": 1}})")});
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    update(app, Message::ConfigTextChanged{R"({"a": 2})"});
    ASSERT_NE(task_as<BackgroundTask::SaveConfig>(update(app, Message::SaveConfig{})), nullptr);
    update(app, Message::ConfigTextChanged{R"({"a": 3})"});
    update(app, Message::ConfigSaved{1, {}});
    EXPECT_TRUE(app.config_dirty) << "the 3 is not on disk yet";

    // Switching away and back shows the later edit was folded into the document and was not
    // replaced by the saved version.
    update(app, Message::SelectConfigSection{ConfigSection::Thresholds});
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    EXPECT_EQ(app.config_text, "{\n  \"a\": 3\n}") << "the switch kept the later edit";

    auto second = update(app, Message::SaveConfig{});
    ASSERT_NE(task_as<BackgroundTask::SaveConfig>(second), nullptr);
    EXPECT_EQ(task_as<BackgroundTask::SaveConfig>(second)->config,
              Json::parse(R"({"domains": {"a": 3}})"));
    // The second save held the later edit, so its success clears the mark.
    update(app, Message::ConfigSaved{2, {}});
    EXPECT_FALSE(app.config_dirty);
}

// Save, type, Save: the two saves may answer in either order and either may fail. Only the
// answer to the second one, which holds both edits, decides the unsaved mark and the error
// line; an answer to the first changes nothing.
TEST(Update, OverlappingSavesFollowTheLatestAnswerOnly) {
    struct Case {
        std::vector<std::uint64_t> order;  // the saves in the order they answer
        bool first_ok;
        bool second_ok;
    };
    // All eight combinations of answer order and success for the two saves.
    const Case cases[] = {
        {{1, 2}, true, true},   {{2, 1}, true, true},   {{1, 2}, true, false},
        {{2, 1}, true, false},  {{1, 2}, false, true},  {{2, 1}, false, true},
        {{1, 2}, false, false}, {{2, 1}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "answers " << c.order[0] << "," << c.order[1] << " ok "
                                          << c.first_ok << "," << c.second_ok);
        App app = fresh_app();
        update(app, Message::ConfigLoaded{Json::parse(R"({"domains": {"a": 1}})")});
        update(app, Message::SelectConfigSection{ConfigSection::Domains});
        update(app, Message::ConfigTextChanged{R"({"a": 2})"});
        const auto first = update(app, Message::SaveConfig{});
        update(app, Message::ConfigTextChanged{R"({"a": 3})"});
        const auto second = update(app, Message::SaveConfig{});
        ASSERT_NE(task_as<BackgroundTask::SaveConfig>(first), nullptr);
        ASSERT_NE(task_as<BackgroundTask::SaveConfig>(second), nullptr);
        // The save numbers are read from the tasks rather than assumed, and they must rise from
        // the first save to the second.
        const std::uint64_t numbers[] = {task_as<BackgroundTask::SaveConfig>(first)->save,
                                         task_as<BackgroundTask::SaveConfig>(second)->save};
        EXPECT_LT(numbers[0], numbers[1]);
        EXPECT_EQ(task_as<BackgroundTask::SaveConfig>(second)->config,
                  Json::parse(R"({"domains": {"a": 3}})"));

        for (std::uint64_t which : c.order) {
            const bool ok = which == 1 ? c.first_ok : c.second_ok;
            // The state before each answer is kept, so the test can show that an answer to the
            // first save changes nothing.
            const auto before = std::pair(app.config_dirty, app.config_error);
            update(app, Message::ConfigSaved{
                            numbers[which - 1],
                            ok ? std::expected<void, std::string>{}
                               : std::unexpected("disk full " + std::to_string(which))});
            if (which == 1) {
                EXPECT_EQ(std::pair(app.config_dirty, app.config_error), before)
                    << "the first save's answer changes nothing";
            }
        }
        // After both answers, the outcome of the second save alone decides the unsaved mark and
        // the error.
        EXPECT_EQ(app.config_dirty, !c.second_ok);
        EXPECT_EQ(app.config_error,
                  c.second_ok ? std::nullopt : std::optional<std::string>("disk full 2"));
    }
}

// An error that arose after a save began is not the save's to clear.
TEST(Update, SaveAnswerKeepsAnErrorSetAfterTheSaveBegan) {
    App app = fresh_app();
    update(app, Message::ConfigLoaded{Json::parse(R"({"domains": {"a": 1}})")});
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    update(app, Message::ConfigTextChanged{R"({"a": 2})"});
    update(app, Message::SaveConfig{});
    // The edit is broken off after the save began, and the failed section switch then sets a parse
    // error.
    update(app, Message::ConfigTextChanged{R"({"a": )"});
    update(app, Message::SelectConfigSection{ConfigSection::Thresholds});
    ASSERT_TRUE(app.config_error);
    const std::string parse_error = *app.config_error;

    // config_save holds the number of the latest save, so this answer belongs to the current save.
    // It still keeps the later parse error and the unsaved mark.
    update(app, Message::ConfigSaved{app.config_save, {}});
    EXPECT_EQ(app.config_error, parse_error);
    EXPECT_TRUE(app.config_dirty);

    // An error from before a save is cleared by that save's success.
    update(app, Message::ConfigTextChanged{R"({"a": 4})"});
    update(app, Message::SaveConfig{});
    update(app, Message::ConfigSaved{app.config_save, {}});
    EXPECT_FALSE(app.config_error);
    EXPECT_FALSE(app.config_dirty);
}

// Two projection runs: whichever answers first, the page ends up with the second run's
// projection, and it shows as running until that answer arrives.
TEST(Update, ProjectionAnswerOfASupersededRunChangesNothing) {
    // Tags a copy of kOutcome with a scenario name, so the test can tell which run's answer is
    // shown.
    const auto outcome = [](const char* name) {
        Json value = kOutcome;
        value["scenario_name"] = name;
        return value;
    };
    for (const bool second_first : {false, true}) {
        SCOPED_TRACE(second_first ? "second answers first" : "first answers first");
        App app = fresh_app();
        app.scenario.scenario_events = {event("e1")};
        const auto first = update(app, Message::RunProjection{});
        app.scenario.scenario_events.push_back(event("e2"));
        // The second run starts with a longer event list while the first still runs.
        const auto second = update(app, Message::RunProjection{});
        ASSERT_NE(task_as<BackgroundTask::ProjectScenario>(first), nullptr);
        ASSERT_NE(task_as<BackgroundTask::ProjectScenario>(second), nullptr);
        const std::uint64_t run_1 = task_as<BackgroundTask::ProjectScenario>(first)->run;
        const std::uint64_t run_2 = task_as<BackgroundTask::ProjectScenario>(second)->run;
        ASSERT_LT(run_1, run_2);

        const Message older{Message::ProjectionFinished{run_1, outcome("older")}};
        const Message newer{Message::ProjectionFinished{run_2, outcome("newer")}};
        if (second_first) {
            // In this order, both the older run's success and its failure arrive after the newer
            // answer. Neither may replace that answer's projection or set an error.
            update(app, newer);
            update(app, older);
            update(app, Message::ProjectionFinished{
                            run_1, std::unexpected<std::string>("Projection failed")});
        } else {
            update(app, older);
            // In the other order, the older answer leaves the running flag on and shows no
            // projection while run 2 is still awaited.
            EXPECT_TRUE(app.scenario.projection_running) << "the second run still runs";
            EXPECT_FALSE(app.scenario.projection);
            update(app, newer);
        }
        EXPECT_FALSE(app.scenario.projection_running);
        ASSERT_TRUE(app.scenario.projection);
        EXPECT_EQ(app.scenario.projection->scenario_name, "newer");
        EXPECT_FALSE(app.scenario.projection_error);
    }
}

// A section switch never drops an edit: one that parses goes into the document, one that
// does not keeps the section and the text and shows why.
TEST(Update, SectionSwitchKeepsTheEdit) {
    App app = fresh_app();
    const Json loaded = Json::parse(R"({"domains": {"a": 1}, "stress_thresholds": {"low": 0.2}})");
    update(app, Message::ConfigLoaded{loaded});
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    EXPECT_FALSE(app.config_dirty);

    update(app, Message::ConfigTextChanged{"{\"a\": "});
    // A failed switch also starts no task.
    EXPECT_FALSE(update(app, Message::SelectConfigSection{ConfigSection::Thresholds}));
    EXPECT_EQ(app.config_section, ConfigSection::Domains);
    EXPECT_EQ(app.config_text, "{\"a\": ");
    EXPECT_EQ(app.config_value, loaded);
    ASSERT_TRUE(app.config_error);
    EXPECT_TRUE(app.config_error->starts_with("Config parse error: ")) << *app.config_error;

    update(app, Message::ConfigTextChanged{"{\"a\": 5}"});
    update(app, Message::SelectConfigSection{ConfigSection::Thresholds});
    EXPECT_EQ(app.config_section, ConfigSection::Thresholds);
    // Thresholds shows its member from the loaded document, pretty printed.
    EXPECT_EQ(app.config_text, "{\n  \"low\": 0.2\n}");
    EXPECT_TRUE(app.config_dirty) << "the folded edit is not saved yet";
    update(app, Message::SelectConfigSection{ConfigSection::Domains});
    // Coming back to Domains shows the folded edit, written again by the pretty printer rather
    // than as typed.
    EXPECT_EQ(app.config_text, "{\n  \"a\": 5\n}");
}

TEST(SectionText, OnlyTopLevelObjectMembers) {
    // Only members of a top-level object count, so an array, a number, or a member nested one
    // level down all give empty text.
    EXPECT_EQ(section_text(Json::array({Json{{"domains", 1}}}), ConfigSection::Domains), "");
    EXPECT_EQ(section_text(Json(5), ConfigSection::Domains), "");
    EXPECT_EQ(section_text(Json{{"x", Json{{"domains", 1}}}}, ConfigSection::Domains), "");
    // A string member is shown as JSON, with its quotes and with the inner quote escaped.
    EXPECT_EQ(section_text(Json{{"thresholds", "a\"b"}}, ConfigSection::Thresholds), "\"a\\\"b\"");
    EXPECT_EQ(section_text(Json{{"envelopes", Json::array()}}, ConfigSection::Envelopes), "[]");
    // The document's own name for a section is shown when the preferred one is missing.
    const Json both = Json{{"envelopes", 1}, {"envelope", 2}, {"stress_thresholds", 3}};
    EXPECT_EQ(section_text(both, ConfigSection::Envelopes), "1");
    EXPECT_EQ(section_text(Json{{"envelope", 2}}, ConfigSection::Envelopes), "2");
    // For Thresholds, thresholds is preferred and stress_thresholds is the fallback. Here that
    // gives 3 when only stress_thresholds exists, and 4 when both do.
    EXPECT_EQ(section_text(both, ConfigSection::Thresholds), "3");
    EXPECT_EQ(
        section_text(Json{{"thresholds", 4}, {"stress_thresholds", 3}}, ConfigSection::Thresholds),
        "4");
}

}  // namespace
}  // namespace talvora

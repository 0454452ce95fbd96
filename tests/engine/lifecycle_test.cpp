/*
 * Checks in which order, and in which frame, a runtime calls its components back. Recorder
 * components append "label:event" lines to a journal, and the tests compare the journal after each
 * action. Creating, showing, hiding and disabling call back at once; start, step, frame and late
 * come from tick, and destruction waits for the end of a tick. Tests clear the journal between
 * actions so that a comparison covers only what happened since. Recorder keeps a reference to the
 * journal and the runtime's end still writes to it, so the journal has to be declared before the
 * runtime.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "recorder.h"

using engine_test::Recorder;

namespace {

// Matches anywhere in the line, label included: with "frame", a line of a Recorder labelled
// "frame1" would go too. Tests use it where the number of calls of one kind is not what they
// check.
std::vector<std::string> without(const std::vector<std::string>& journal, const std::string& what) {
    std::vector<std::string> kept;
    for (const auto& line : journal)
        if (line.find(what) == std::string::npos) kept.push_back(line);
    return kept;
}

}  // namespace

TEST(Lifecycle, CallbacksComeInFrameOrder) {
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    runtime.create_object("A").add<Recorder>(journal, "a");
    // Both lines are written inside add; only the start call waits for a tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled"}));
    journal.clear();
    runtime.tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"a:start", "a:step", "a:frame", "a:late"}));
    journal.clear();
    runtime.tick(0.01f);  // half a step: no physics step this frame
    EXPECT_EQ(journal, (std::vector<std::string>{"a:frame", "a:late"}));
    journal.clear();
    runtime.tick(0.05f);  // 0.01 left over + 0.05 = three steps
    // The steps run back to back, before the single late call of the frame. The frame line is
    // filtered out.
    EXPECT_EQ(without(journal, "frame"), (std::vector<std::string>{"a:step", "a:step", "a:step", "a:late"}));
}

TEST(Lifecycle, ObjectCreatedDuringAFrameStartsInTheNextOne) {
    struct Spawner : engine::Component {
        std::vector<std::string>* journal;
        // on_frame comes again in the second tick; without this flag that tick would make another
        // B and put its created and enabled lines into the journal.
        bool spawned = false;
        void on_frame() override {
            if (spawned) return;
            spawned = true;
            runtime().create_object("B").add<Recorder>(*journal, "b");
        }
    };
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    runtime.create_object("A").add<Spawner>().journal = &journal;
    runtime.tick(0.01f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:created", "b:enabled"}));  // no frame call yet
    journal.clear();
    runtime.tick(0.01f);
    // The two ticks of 0.01 add up to one fixed step of 0.02, so a b:step can turn up here. It is
    // dropped because the test asks only in which frame B starts.
    EXPECT_EQ(without(journal, "step"), (std::vector<std::string>{"b:start", "b:frame", "b:late"}));
}

TEST(Lifecycle, InactiveObjectsWaitAndDisabledComponentsSkipFrames) {
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    auto& parent = runtime.create_object("Parent");
    parent.set_active(false);
    auto& child = runtime.create_object("Child", &parent.transform());
    // The Recorder is built here, but its created callback is held back because the parent is
    // inactive. The parent therefore has to be switched off before this line.
    auto& recorder = child.add<Recorder>(journal, "c");
    runtime.tick(0.02f);
    EXPECT_TRUE(journal.empty()) << "nothing is created below an inactive parent";
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());

    // Showing the parent delivers the held-back callbacks of the child before set_active returns;
    // no tick is needed.
    parent.set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:created", "c:enabled"}));
    journal.clear();
    recorder.set_enabled(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:disabled"}));
    journal.clear();
    runtime.tick(0.02f);
    EXPECT_TRUE(journal.empty()) << "a disabled component gets no start, step or frame";
    recorder.set_enabled(true);
    runtime.tick(0.02f);
    // The component was switched off before it had ever started, so its start is still owed. It
    // comes in the first tick after the return, ahead of that tick's step.
    EXPECT_EQ(journal, (std::vector<std::string>{"c:enabled", "c:start", "c:step", "c:frame", "c:late"}));
}

// Showing a tree walks the components and children it had when the walk reached them; what
// callbacks add on the way starts by itself, and objects they show in passing start at once.
TEST(Lifecycle, ShowingATreeCopesWithCallbacksThatAddAndShowThings) {
    struct Grower : engine::Component {
        std::vector<std::string>* journal = nullptr;
        engine::SceneObject* root = nullptr;
        engine::SceneObject* other = nullptr;
        // Runs while root.set_active(true) is still walking the tree. The three statements grow
        // the component list of A, grow the child list of Root, and show a tree that lies outside
        // the walk.
        void on_enabled() override {
            object().add<Recorder>(*journal, "a2");
            runtime().create_object("C", &root->transform()).add<Recorder>(*journal, "c");
            other->set_active(true);
        }
    };
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    auto& root = runtime.create_object("Root");
    root.set_active(false);
    auto& other = runtime.create_object("Other");
    other.set_active(false);
    other.add<Recorder>(journal, "o");
    auto& a = runtime.create_object("A", &root.transform());
    // Added before the Grower, so "a" is created and enabled before the Grower changes anything.
    a.add<Recorder>(journal, "a");
    auto& grower = a.add<Grower>();
    grower.journal = &journal;
    grower.root = &root;
    grower.other = &other;
    runtime.create_object("B", &root.transform()).add<Recorder>(journal, "b");

    root.set_active(true);
    // a2, c and o write their lines from inside Grower::on_enabled, which is why they stand before
    // b, the next child of the walk. Each appears once: the walk does not call a2 or C again after
    // they have started by themselves.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "a2:created", "a2:enabled", "c:created",
                                                 "c:enabled", "o:created", "o:enabled", "b:created", "b:enabled"}));
    journal.clear();
    root.set_active(false);
    // Hiding walks the tree as it stands now. C follows B because it was attached to Root later,
    // and o is missing because Other is not below Root.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disabled", "a2:disabled", "b:disabled", "c:disabled"}));
}

TEST(Lifecycle, DestroyedObjectGoesAtTheEndOfTheFrameWithItsChildren) {
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    auto& root = runtime.create_object("Root");
    root.add<Recorder>(journal, "root");
    runtime.create_object("Leaf", &root.transform()).add<Recorder>(journal, "leaf");
    runtime.tick(0.01f);
    journal.clear();

    // Only marks the object: finds pass over it from now on, while it and its child stay until the
    // tick below ends.
    runtime.destroy(root);
    EXPECT_EQ(runtime.find("Root"), nullptr) << "finds skip an object marked for destruction";
    EXPECT_TRUE(journal.empty()) << "callbacks wait for the end of the frame";
    runtime.tick(0.01f);
    // Comparing only the last four lines leaves open whether marked objects still get frame calls
    // in this tick. The child goes before its parent, and each is disabled before it is destroyed.
    std::vector<std::string> last(journal.end() - 4, journal.end());
    EXPECT_EQ(last, (std::vector<std::string>{"leaf:disabled", "leaf:destroyed", "root:disabled", "root:destroyed"}));
    EXPECT_TRUE(runtime.objects().empty());
}

TEST(Lifecycle, TemplateTreeIsCompleteBeforeItsComponentsAreCreated) {
    struct LooksForChild : engine::Component {
        bool found = false;
        // Runs once, at creation, so found stays false if Body or Wheel does not exist at that
        // moment.
        void on_created() override { found = transform().find("Body/Wheel") != nullptr; }
    };
    engine::Runtime runtime;
    // The builder adds LooksForChild before it makes Body and Wheel. Outside a template add calls
    // on_created at once, which would be too early here; instantiate holds it back until the
    // builder has returned the root of the finished tree.
    runtime.resources().add_template("Prefabs/Car", [](engine::Runtime& r) {
        auto& car = r.create_object("Car");
        car.add<LooksForChild>();
        auto& body = r.create_object("Body", &car.transform());
        r.create_object("Wheel", &body.transform());
        return &car;
    });
    engine::SceneObject* car = runtime.instantiate("Prefabs/Car", engine::Vec3(1, 0, 5));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Car(Clone)");
    EXPECT_TRUE(car->get<LooksForChild>()->found);
    EXPECT_EQ(car->transform().position(), engine::Vec3(1, 0, 5));
    EXPECT_EQ(runtime.instantiate("Prefabs/None"), nullptr);
}

TEST(Lifecycle, FocusAndQuitReachLiveComponents) {
    std::vector<std::string> journal;  // outlives the runtime, whose end is journaled too
    engine::Runtime runtime;
    runtime.create_object("A").add<Recorder>(journal, "a");
    auto& off = runtime.create_object("Off");
    off.add<Recorder>(journal, "off");
    // Hidden only after its Recorder was created and enabled. That no "off" line follows thus
    // shows that inactive objects are skipped, not just components that were never created.
    off.set_active(false);
    runtime.tick(0.01f);
    journal.clear();
    runtime.set_focus(false);
    runtime.set_focus(true);
    runtime.notify_quit();
    // The three calls arrive without a tick in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:blur", "a:focus", "a:quit"}));
}

TEST(Lifecycle, ComponentLookupByTypeOnObjectAndChildren) {
    struct Marker : engine::Component {};
    engine::Runtime runtime;
    auto& root = runtime.create_object("Root");
    auto& hidden = runtime.create_object("Hidden", &root.transform());
    hidden.add<Marker>();
    hidden.set_active(false);
    // get looks at the object itself only, so a component on a child does not count.
    EXPECT_EQ(root.get<Marker>(), nullptr);
    // Searches downwards pass over inactive objects unless true is given, and the search over the
    // whole runtime passes over them as well.
    EXPECT_EQ(root.get_in_children<Marker>(), nullptr);
    EXPECT_NE(root.get_in_children<Marker>(true), nullptr);
    EXPECT_EQ(runtime.find_component<Marker>(), nullptr);
    hidden.set_active(true);
    EXPECT_EQ(runtime.find_components<Marker>().size(), 1u);
    // The search upwards begins at the object itself, so it returns the object's own Marker.
    EXPECT_EQ(hidden.get_in_parent<Marker>(), hidden.get<Marker>());
}

TEST(Lifecycle, DestroyingTheRuntimeDestroysEverything) {
    std::vector<std::string> journal;
    {
        // This scope ends the runtime while the journal is still alive, so the lines written at
        // its end can be read afterwards.
        engine::Runtime runtime;
        runtime.create_object("A").add<Recorder>(journal, "a");
        EXPECT_EQ(engine::Runtime::current(), &runtime);
    }
    EXPECT_EQ(journal.back(), "a:destroyed");
    EXPECT_EQ(engine::Runtime::current(), nullptr);
}

// Components that leave the per-frame callbacks unset drop out of them; those that set them
// keep being called, in creation order, however their classes are layered and whatever
// happened to their neighbours.
TEST(Lifecycle, PerFrameCallbacksReachEveryComponentThatHasThem) {
    // Sets no callback at all. Silent components stand between the others, so dropping them must
    // not make the runtime miss or reorder their neighbours.
    struct Silent : engine::Component {};
    struct FrameOnly : engine::Component {
        std::vector<std::string>* journal = nullptr;
        std::string label;
        void on_frame() override { journal->push_back(label + ":frame"); }
    };
    struct Derived : FrameOnly {  // sets nothing itself: its base's frame callback stands
    };
    std::vector<std::string> journal;
    engine::Runtime runtime;
    runtime.create_object("S1").add<Silent>();
    auto& a = runtime.create_object("A").add<Recorder>(journal, "a");
    runtime.create_object("S2").add<Silent>();
    auto& d = runtime.create_object("D").add<Derived>();
    d.journal = &journal;
    d.label = "d";
    // Lets the start calls pass, so that the next tick shows an ordinary frame.
    runtime.tick(0.02f);
    journal.clear();

    runtime.tick(0.02f);
    // A phase runs over all components before the next one begins: a and d both get their frame
    // call before a gets its late call.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:step", "a:frame", "d:frame", "a:late"}));

    // Off and on again: still called once back; one made later goes after the others.
    journal.clear();
    a.set_enabled(false);
    runtime.tick(0.02f);
    a.set_enabled(true);
    auto& b = runtime.create_object("B").add<Recorder>(journal, "b");
    runtime.create_object("S3").add<Silent>();
    runtime.tick(0.02f);
    journal.clear();
    // The tick before this one carried b:start; this one is compared because it holds the
    // repeating calls only.
    runtime.tick(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:step", "b:step", "a:frame", "d:frame", "b:frame", "a:late", "b:late"}));

    // A destroyed one is called no more; the others go on.
    runtime.destroy(b.object());
    // b leaves at the end of this tick, so the tick after it is the first one sure to run without
    // b.
    runtime.tick(0.02f);
    journal.clear();
    runtime.tick(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:step", "a:frame", "d:frame", "a:late"}));
}

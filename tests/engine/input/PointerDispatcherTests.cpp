/*
 * Drives PointerDispatcher with pointer samples aimed in world coordinates and checks which nodes
 * hear which events, and in what order. A camera turns each world point into a screen point, the
 * dispatcher casts it back into the scene, and Button components append what they receive to a
 * shared log. The early cases cover one press at a time, the later ones sorting, several cameras,
 * bubbling and nodes destroyed by their own handlers. The last suite repeats the round trip on a
 * headless platform at two screen sizes.
 */
#include "engine/input/PointerDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TapBox.h"
#include "platform/headless/HeadlessPlatform.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// Writes "<node>.<event>" for every pointer event it gets; a reaction may be injected per event.
class Button : public Component {
public:
    // The log is held by reference and shared between buttons, so the order of events across nodes
    // can be checked. It must outlive the component.
    explicit Button(Lines& log) : _log(log) {}

    // Runs after the line is logged; may be left empty. Tests use it to destroy nodes in the
    // middle of a dispatch.
    std::function<void(const std::string& event)> react;

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData&) override { Write("down"); }
    void OnPointerUp(const PointerEventData&) override { Write("up"); }
    void OnPointerEnter(const PointerEventData&) override { Write("enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("exit"); }
    void OnPointerClick(const PointerEventData&) override { Write("click"); }

private:
    // The line is written before the reaction runs, because the reaction may destroy the node
    // whose name is read here.
    void Write(const std::string& event) {
        _log.push_back(GetNode().Name() + "." + event);
        if (react) {
            react(event);
        }
    }

    Lines& _log;
};

// A component that is not a pointer handler: events pass it by.
struct Decoration : Component {
    // HandlesPointer is not overridden here, so a call to this method means that the dispatcher
    // ignored that answer, and the test fails.
    void OnPointerDown(const PointerEventData&) override { ADD_FAILURE() << "not a handler"; }
};

class PointerDispatcherTest : public ::testing::Test {
protected:
    PointerDispatcherTest() : camera(scene.CreateNode("camera").AddComponent<Camera>()) {
        // Ten units in front of the buttons, which MakeButton puts at z 0. A smaller z is nearer
        // to this camera.
        camera.GetNode().SetPosition({0, 0, -10});
    }

    // The name becomes the prefix of the log lines, so it should be unique within a test.
    Node& MakeButton(const std::string& name, Vector2 at, Node* parent = nullptr) {
        Node& node = scene.CreateNode(name, parent);
        node.SetPosition({at.x, at.y, 0});
        node.AddComponent<TapBox>();
        node.AddComponent<Button>(log);
        return node;
    }

    // Sends a batch of one sample. The point goes through the fixture's camera, so a test that
    // moves or resizes that camera still aims at the same world point. The span only views the
    // local sample, which lives until Process returns.
    void Send(int id, PointerPhase phase, Vector2 world) {
        const PointerSample sample{id, camera.WorldToScreenPoint({world.x, world.y, 10}).XY(), phase};
        dispatcher.Process(scene, std::span(&sample, 1));
    }
    void Down(Vector2 world, int id = 0) { Send(id, PointerPhase::Down, world); }
    void Move(Vector2 world, int id = 0) { Send(id, PointerPhase::Move, world); }
    void Up(Vector2 world, int id = 0) { Send(id, PointerPhase::Up, world); }

    static constexpr Vector2 kA{-2, 0};
    static constexpr Vector2 kB{2, 0};
    static constexpr Vector2 kEmpty{0, 3};

    // Declared before the camera reference, whose initialiser creates a node in this scene;
    // members are built in declaration order, so the two must not be swapped.
    Scene scene;
    Camera& camera;
    PointerDispatcher dispatcher;
    Lines log;
};

TEST_F(PointerDispatcherTest, ReleaseGoesToThePressedColliderAndClicksOnlyOverIt) {
    MakeButton("a", kA);
    MakeButton("b", kB);
    struct Case {
        Vector2 release;
        Lines expected;
    };
    const Case cases[] = {
        {kA, {"a.enter", "a.down", "a.up", "a.click", "a.exit"}},
        {kB, {"a.enter", "a.down", "a.up", "a.exit"}},
        {kEmpty, {"a.enter", "a.down", "a.up", "a.exit"}},
    };
    // The dispatcher is reused from case to case. Each expected list starts with "a.enter", so the
    // release before it must have ended the hover as well as the press. Releasing on b sends b
    // nothing, since no move took the pointer there first.
    for (const Case& c : cases) {
        log.clear();
        Down(kA);
        Up(c.release);
        EXPECT_EQ(log, c.expected) << "released at " << c.release.x << "," << c.release.y;
    }
}

TEST_F(PointerDispatcherTest, DraggingEntersAndExitsTheCollidersItCrosses) {
    MakeButton("a", kA);
    MakeButton("b", kB);
    Down(kA);
    Move(kA + Vector2{0.2f, 0});  // still over a: nothing new
    Move(kB);
    Move(kEmpty);
    Move(kB);
    Up(kB);
    // The release goes to a, which holds the press, though the pointer is over b by then. That is
    // why a gets no click, and b gets only the exit that ends its hover.
    EXPECT_THAT(log,
                ElementsAre("a.enter", "a.down", "a.exit", "b.enter", "b.exit", "b.enter", "a.up", "b.exit"));
}

TEST_F(PointerDispatcherTest, PointersAreTrackedApart) {
    MakeButton("a", kA);
    MakeButton("b", kB);
    Down(kA, 1);
    Down(kB, 2);
    // Pointer 2 pressed b, so b gets the up without a click, and a hears nothing of this pointer.
    // The press of pointer 1 on a is untouched, and its own release still clicks.
    Up(kA, 2);
    Up(kA, 1);
    EXPECT_THAT(log, ElementsAre("a.enter", "a.down", "b.enter", "b.down", "b.up", "b.exit", "a.up",
                                 "a.click", "a.exit"));
}

TEST_F(PointerDispatcherTest, TopmostBySortingTakesTheEvent) {
    struct Case {
        const char* layerLow;
        int orderLow;
        const char* layerHigh;
        int orderHigh;
    };
    // "high" is the one expected on top in each case.
    const Case cases[] = {
        {"Default", 0, "Default", 1},
        {"Default", 5, "UI", 0},
        {"UI", 3, "TopUI", -2},
    };
    // The layer is compared first and the order only within a layer: "UI" with order 0 beats
    // "Default" with order 5, and "TopUI" with -2 beats "UI" with 3.
    for (const Case& c : cases) {
        // Each case builds its own scene and dispatcher, so neither nodes nor a held press carry
        // over from the case before.
        Scene local;
        PointerDispatcher dispatch;
        Node& cam = local.CreateNode("camera");
        cam.SetPosition({0, 0, -10});
        auto& view = cam.AddComponent<Camera>();
        Lines hits;
        auto make = [&](const char* name, const char* layer, int order) {
            Node& node = local.CreateNode(name);
            auto& sprite = node.AddComponent<SpriteRenderer>("tile");
            sprite.SetSortingLayerName(layer);
            sprite.sortingOrder = order;
            node.AddComponent<TapBox>();
            node.AddComponent<Button>(hits);
        };
        // Made in both orders so that creation order cannot decide.
        make("high", c.layerHigh, c.orderHigh);
        make("low", c.layerLow, c.orderLow);
        const PointerSample down{0, view.WorldToScreenPoint({0, 0, 10}).XY(), PointerPhase::Down};
        dispatch.Process(local, std::span(&down, 1));
        EXPECT_THAT(hits, ElementsAre("high.enter", "high.down")) << c.layerHigh << " " << c.orderHigh;
    }
}

TEST_F(PointerDispatcherTest, FrontCameraCastsFirstOnlyOverTheLayersItDraws) {
    // Each camera draws one layer. Both stand at the same position, so a point projected through
    // the fixture's camera also suits the UI camera.
    camera.cullingMask = LayerMask::GetMask({"Default"});
    Node& uiCamera = scene.CreateNode("ui camera");
    uiCamera.SetPosition({0, 0, -10});
    auto& ui = uiCamera.AddComponent<Camera>();
    // The higher depth puts this camera in front, so its cast is tried before that of the
    // fixture's camera, which keeps its own depth.
    ui.depth = 1;
    ui.cullingMask = LayerMask::GetMask({"UI"});

    // Centred on the origin, a 6 by 6 box reaches from -3 to 3 and so lies under both kA and kB.
    MakeButton("world", {0, 0}).GetComponent<TapBox>()->SetSize({6, 6});
    MakeButton("panel", kA).SetLayer(LayerMask::NameToLayer("UI"));
    MakeButton("water", kB).SetLayer(LayerMask::NameToLayer("Field"));  // no camera draws it

    Down(kA);  // the panel covers the world there
    Up(kA);
    Down(kB);  // the unseen collider is skipped: the world is under it
    Up(kB);
    EXPECT_THAT(log, ElementsAre("panel.enter", "panel.down", "panel.up", "panel.click", "panel.exit",
                                 "world.enter", "world.down", "world.up", "world.click", "world.exit"));

    log.clear();
    // With its camera off, nothing draws the panel, so the same tap at kA now falls through to the
    // world.
    ui.SetEnabled(false);
    Down(kA);
    EXPECT_THAT(log, ElementsAre("world.enter", "world.down"));
}

TEST_F(PointerDispatcherTest, DisabledCollidersInactiveNodesAndDisabledHandlersAreSkipped) {
    struct Case {
        const char* what;
        // Applied to the upper node once it is fully built, just before the press.
        std::function<void(Node&)> hide;
        Lines expected;
    };
    const Case cases[] = {
        {"collider disabled",
         [](Node& n) { n.GetComponent<TapBox>()->SetEnabled(false); },
         {"under.enter", "under.down"}},
        {"node inactive", [](Node& n) { n.SetActive(false); }, {"under.enter", "under.down"}},
        // The collider still catches the pointer, but nobody on it listens: the event goes nowhere.
        {"handler disabled", [](Node& n) { n.GetComponent<Button>()->SetEnabled(false); }, {}},
    };
    for (const Case& c : cases) {
        Scene local;
        PointerDispatcher dispatch;
        Node& cam = local.CreateNode("camera");
        cam.SetPosition({0, 0, -10});
        auto& view = cam.AddComponent<Camera>();
        Lines hits;
        Node& under = local.CreateNode("under");
        under.AddComponent<TapBox>();
        under.AddComponent<Button>(hits);
        Node& over = local.CreateNode("over");
        // At z -1 this node is 9 units from the camera and the other is 10, so it would take the
        // press if nothing were hidden.
        over.SetPosition({0, 0, -1});
        over.AddComponent<TapBox>();
        over.AddComponent<Button>(hits);
        c.hide(over);
        const PointerSample down{0, view.WorldToScreenPoint({0, 0, 10}).XY(), PointerPhase::Down};
        dispatch.Process(local, std::span(&down, 1));
        EXPECT_EQ(hits, c.expected) << c.what;
    }
}

TEST_F(PointerDispatcherTest, EventsBubbleToTheNearestNodeThatHandlesThem) {
    Node& card = MakeButton("card", {0, 0});
    // Eight units wide, the card reaches from -4 to 4 and lies behind both kA and kB.
    card.GetComponent<TapBox>()->SetSize({8, 2});
    Node& icon = scene.CreateNode("icon", &card);
    icon.SetPosition({kA.x, kA.y, -1});
    icon.AddComponent<TapBox>();
    // Has a pointer method but does not count as a handler, so the event must pass the icon on its
    // way up to the card.
    icon.AddComponent<Decoration>();
    Node& badge = scene.CreateNode("badge", &icon);
    badge.SetPosition({kB.x, kB.y, -2});
    badge.AddComponent<TapBox>();

    // Down on the icon and up on the badge: both bubble to the card, so it is one press on one handler.
    Down(kA);
    // The collider under the pointer changes but the handler found by bubbling does not, so the
    // card gets neither an exit nor a second enter.
    Move(kB);
    Up(kB);
    EXPECT_THAT(log, ElementsAre("card.enter", "card.down", "card.up", "card.click", "card.exit"));
}

TEST_F(PointerDispatcherTest, HandlerDestroyingItsOwnNodeMidDispatchIsSafe) {
    Node& a = MakeButton("a", kA);
    a.AddComponent<Button>(log);  // a second handler on the node must not hear the down
    // The reaction goes on one of the two buttons; the trace below shows that it is the one that
    // hears the down first.
    a.GetComponent<Button>()->react = [&](const std::string& event) {
        if (event == "down") {
            scene.Destroy(a);
        }
    };
    Down(kA);
    Move(kB);
    Up(kA);
    // Both buttons hear the enter, hence the double line. The first down destroys the node, so the
    // second button gets no down, and the later move and release find no one to tell.
    EXPECT_THAT(log, ElementsAre("a.enter", "a.enter", "a.down"));

    // Destroying the other node from an exit handler while moving onto it.
    log.clear();
    Node& b = MakeButton("b", kB);
    Node& c = MakeButton("c", kEmpty);
    // The exit from b is sent before c is entered, so c is already marked for destruction when its
    // turn comes and must get no enter.
    b.GetComponent<Button>()->react = [&](const std::string& event) {
        if (event == "exit") {
            scene.Destroy(c);
        }
    };
    Down(kB);
    Move(kEmpty);
    Up(kEmpty);
    scene.FlushDestroyed();
    // b is alive and still holds the press, so it gets the up, but no click because the release is
    // elsewhere.
    EXPECT_THAT(log, ElementsAre("b.enter", "b.down", "b.exit", "b.up"));
}

TEST_F(PointerDispatcherTest, HitTestReportsTheWorldPointOnTheCollider) {
    MakeButton("a", kA);
    Vector3 world;
    // Aims a quarter unit off centre, at x -1.75, so that a result taken from the node's position,
    // -2, would fail the check.
    TapBox* hit =
        PointerDispatcher::HitTest(scene, camera.WorldToScreenPoint({kA.x + 0.25f, kA.y, 10}).XY(), &world);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetNode().Name(), "a");
    EXPECT_NEAR(world.x, kA.x + 0.25f, 1e-4f);
    EXPECT_NEAR(world.z, 0.0f, 1e-6f);
    // The world point is an optional output, left out here.
    EXPECT_EQ(PointerDispatcher::HitTest(scene, camera.WorldToScreenPoint({0, 3, 10}).XY()), nullptr);
}

struct ScreenCase {
    int width;
    int height;
};

// GoogleTest finds this function through the argument's namespace and uses it to show the
// parameter, as in "1080x1920", instead of its raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
}

class TapThroughCamera : public ::testing::TestWithParam<ScreenCase> {};

// Aims from world to screen through the camera and lets the dispatcher cast back from screen to world:
// every tap must land on the button it aimed at, near the view's edges too, for the world camera and
// for a UI camera in front of it with its own position and size.
TEST_P(TapThroughCamera, HitsTheNodeItAimsAt) {
    const ScreenCase screen = GetParam();
    Headless::HeadlessPlatform platform;
    // Set before any camera exists, so every projection below works with the size that the aspect
    // is computed from.
    platform.SetScreenSize(screen.width, screen.height);
    Scene& scene = platform.App().GetScene();
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);

    struct View {
        Vector3 eye;
        float size;
        float depth;
        const char* layer;
        // Where the buttons sit, as fractions of the half view from its centre; the two grids do not overlap
        // on screen.
        std::vector<float> across;
        std::vector<float> up;
    };
    const View views[] = {
        {{3, -2, -10},
         6.4f,
         0,
         "Default",
         {-0.92f, -0.5f, 0.0f, 0.45f, 0.92f},
         {-0.95f, -0.3f, 0.0f, 0.6f, 0.95f}},
        {{-40, 25, -20}, 9.6f, 1, "UI", {-0.7f, -0.2f, 0.25f, 0.7f}, {-0.75f, -0.15f, 0.3f, 0.8f}},
    };
    Lines log;
    std::vector<Node*> buttons;
    for (const View& v : views) {
        Node& holder = scene.CreateNode(std::string("camera ") + v.layer);
        holder.SetPosition(v.eye);
        auto& camera = holder.AddComponent<Camera>();
        camera.orthographicSize = v.size;
        camera.depth = v.depth;
        // Each camera sees only its own layer, so a tap aimed at one grid can't be answered
        // through the other camera.
        camera.cullingMask = LayerMask::GetMask({v.layer});
        // The orthographic size is half the view's height. At 1080x1920 the aspect is 0.5625, so
        // size 6.4 gives a half width of 3.6.
        const float halfWidth = v.size * aspect;
        for (float fx : v.across) {
            for (float fy : v.up) {
                Node& node = scene.CreateNode(std::string(v.layer) + " " + std::to_string(fx) + "," +
                                              std::to_string(fy));
                node.SetLayer(LayerMask::NameToLayer(v.layer));
                // With the eye at x 3 and a half width of 3.6, the fraction 0.92 puts a button at
                // 3 + 3.312 = 6.312, close to the right edge at 6.6.
                node.SetPosition({v.eye.x + fx * halfWidth, v.eye.y + fy * v.size, 0});
                node.AddComponent<TapBox>().SetSize({0.4f, 0.4f});
                node.AddComponent<Button>(log);
                buttons.push_back(&node);

                const Vector3 world = node.Position();
                // Checks the two conversions against each other first, depth included, so a
                // failing tap below can be told apart from a failing projection.
                const Vector3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(world));
                EXPECT_NEAR(back.x, world.x, 1e-3f);
                EXPECT_NEAR(back.y, world.y, 1e-3f);
                EXPECT_NEAR(back.z, world.z, 1e-3f);
            }
        }
    }
    // Taps start only after both grids are built, so each button is hit with all the others and
    // both cameras present. The log is cleared each time, and the exact match also proves that no
    // other button heard the tap.
    for (Node* button : buttons) {
        log.clear();
        platform.Tap(*button);
        const std::string& name = button->Name();
        EXPECT_THAT(
            log, ElementsAre(name + ".enter", name + ".down", name + ".up", name + ".click", name + ".exit"));
    }
}

// Two portrait shapes, 9:16 and 3:4, so the half width and the button positions differ between the
// runs.
INSTANTIATE_TEST_SUITE_P(Screens, TapThroughCamera,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{1536, 2048}));

}  // namespace
}  // namespace Engine

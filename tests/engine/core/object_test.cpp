/*
 * Exercises the object core: classes created by registered name, members reached by name through
 * Variant, signals, handles and the queue of deferred calls. Crate is the usual test object, and
 * its `log` shows which calls arrived and in what order. Bad requests are expected to print a line
 * and change nothing, so many tests count captured console lines. MessageQueue is one shared
 * instance; tests that use it clear it first, so leftovers of an earlier test do not run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/console.h"
#include "engine/core/message_queue.h"
#include "engine/core/object.h"

namespace engine {
namespace {

// Has one member for each kind of binding under test: text, numbers, a vector, a handle, methods
// and a signal.
class Crate : public Object {
    GCLASS(Crate, Object)
public:
    std::string label = "crate";
    int count = 1;
    double weight = 2.5;
    Vector2 spot;
    // A handle does not own its target and reads as null once that is deleted.
    Handle<Crate> other;
    std::vector<std::string> log;

    int add(int a, int b) { return a + b; }
    std::string greet(const std::string& who, bool loud) { return loud ? "HI " + who : "hi " + who; }
    void note(const std::string& s) { log.push_back(s); }
    Crate* self() { return this; }
    static void bind(Binder<Crate>& b) {
        // Each default here repeats the member's initial value above, and the two have to be
        // changed together.
        BIND_SETTING(b, label, "crate");
        BIND_SETTING(b, count, 1);
        BIND_SETTING(b, weight, 2.5);
        BIND_SETTING(b, spot, Vector2());
        BIND_SETTING(b, other, Variant());
        BIND_METHOD(b, add);
        // The trailing value fills in the last parameter, `loud`, so `greet` can be called with a
        // name alone.
        BIND_METHOD(b, greet, false);
        BIND_METHOD(b, note);
        BIND_METHOD(b, self);
        // A signal has no member behind it; this declaration is what lets `connect` accept the
        // name.
        BIND_SIGNAL(b, opened);
    }
};
REGISTER_CLASS(Crate, "test/crate")

// Inherits the parent's bindings without a bind of its own.
class BigCrate : public Crate {
    GCLASS(BigCrate, Crate)
};
REGISTER_CLASS(BigCrate, "test/big_crate")

TEST(ClassDB, CreatesRegisteredClassesWithDefaults) {
    // `create` hands over a new object that the caller must delete, here through the unique_ptr.
    std::unique_ptr<Object> o(ClassDB::create("test/big_crate"));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->get_class(), "test/big_crate");
    // A class answers to its C++ name as well as to its registered name, and so do its ancestors.
    EXPECT_TRUE(o->is_class("Crate"));
    EXPECT_TRUE(o->is_class("test/crate"));
    EXPECT_TRUE(o->is_class("Object"));
    EXPECT_TRUE(ClassDB::is_parent_class("test/big_crate", "test/crate"));
    EXPECT_EQ(o->get("label"), "crate");
    EXPECT_TRUE(o->has_method("greet"));
    console::Capture c;
    // An unknown name gives null and one line, so callers must check the result.
    EXPECT_EQ(ClassDB::create("no/such"), nullptr);
    EXPECT_EQ(c.lines().size(), 1u);
}

TEST(Binding, CallsConvertArgumentsAndApplyDefaults) {
    Crate c;
    EXPECT_EQ(c.call("add", 2, 3), 5);
    EXPECT_EQ(c.call("add", 2.0, 3), 5);  // a float where an int is wanted converts
    EXPECT_EQ(c.call("greet", "ana"), "hi ana");
    EXPECT_EQ(c.call("greet", "ana", true), "HI ana");
    // The object pointer passes through Variant unchanged: the result is the same object, not a
    // copy.
    EXPECT_EQ(c.call("self").as_object(), &c);
    c.call("note", "x");
    EXPECT_EQ(c.log, std::vector<std::string>{"x"});
}

TEST(Binding, BadCallsPrintOneLineAndReturnNil) {
    Crate c;
    struct Case {
        std::string method;
        Array args;
    };
    // An unknown method, too few arguments, too many, and text where an int is wanted.
    const Case cases[] = {
        {"missing", {}},
        {"add", {1}},
        {"add", {1, 2, 3}},
        {"add", {"one", 2}},
    };
    for (const Case& k : cases) {
        console::Capture cap;
        EXPECT_TRUE(c.callv(k.method, k.args).is_nil()) << k.method;
        EXPECT_EQ(cap.lines().size(), 1u) << k.method;
    }
}

TEST(Binding, SettingsConvertNumbersAndRejectWrongKinds) {
    Crate c;
    EXPECT_TRUE(c.set("count", 4.0));
    EXPECT_EQ(c.count, 4);
    EXPECT_TRUE(c.set("weight", 3));
    EXPECT_DOUBLE_EQ(c.weight, 3.0);
    {
        console::Capture cap;
        EXPECT_FALSE(c.set("count", "many"));
        EXPECT_FALSE(c.set("nope", 1));
        EXPECT_TRUE(c.get("nope").is_nil());
        // Two failed writes and one failed read print one line each; even reading an unknown name
        // is reported.
        EXPECT_EQ(cap.lines().size(), 3u);
    }
    EXPECT_EQ(c.count, 4);
    // The part after the colon addresses one component, so x keeps its 0.
    EXPECT_TRUE(c.set("spot:y", 7));
    EXPECT_EQ(c.spot, Vector2(0, 7));
    EXPECT_EQ(c.get("spot:y"), 7.0);
    Crate* other = new Crate();
    EXPECT_TRUE(c.set("other", other));
    EXPECT_EQ(c.get("other").as_object(), other);
    // Handle and Variant both notice the deletion, but the Variant reports a freed object, which
    // is distinct from nil.
    delete other;
    EXPECT_EQ(c.other.get(), nullptr);
    EXPECT_TRUE(c.get("other").is_freed_object());
}

// A number an int cannot hold is refused with one line, whether it comes as a setting or as an
// argument: the member keeps its value and the method does not run.
TEST(Binding, NumbersOutsideAnIntAreRefused) {
    const double NOT_A_NUMBER = std::nan(""), HUGE = 1e300;
    // The list covers doubles beyond 64 bits, beyond 32 bits and just one below the smallest int,
    // then a large integer, infinity (from the overflowing product) and NaN.
    const Variant refused[] = {1e19, -1e19, 1e10, -2147483649.0, int64_t(1) << 40, HUGE * HUGE, NOT_A_NUMBER};
    Crate c;
    // 7 differs from the default 1, so a refusal that reset the member would be noticed.
    c.count = 7;
    for (const Variant& v : refused) {
        console::Capture cap;
        EXPECT_FALSE(c.set("count", v)) << v.to_string();
        EXPECT_EQ(c.count, 7) << v.to_string();
        EXPECT_TRUE(c.call("add", v, 1).is_nil()) << v.to_string();
        // One line comes from the setting and one from the call. A wrong count ends the test,
        // because the first line is indexed next.
        ASSERT_EQ(cap.lines().size(), 2u) << v.to_string();
        EXPECT_EQ(cap.lines()[0], "ERROR: setting 'count' expects int, got " + std::string(Variant::type_name(v.get_type())) +
                                      " (" + v.to_string() + "), out of its range");
    }
    // Both ends of the range are still accepted, as a double and as a 64-bit integer.
    EXPECT_TRUE(c.set("count", -2147483648.0));
    EXPECT_EQ(c.count, INT32_MIN);
    EXPECT_TRUE(c.set("count", int64_t(INT32_MAX)));
    EXPECT_EQ(c.count, INT32_MAX);
}

// Conversions of any number to a whole one are defined: cut toward zero, held at the ends of the range.
TEST(Variant, AnyNumberConvertsToAWholeOne) {
    EXPECT_EQ(Variant(2.9).as_int(), 2);
    EXPECT_EQ(Variant(-2.9).as_int(), -2);
    // 1e19 lies above the 64-bit maximum of about 9.22e18, so it is held there; digits in a string
    // that do not fit give 0 instead.
    EXPECT_EQ(Variant(1e19).as_int(), INT64_MAX);
    EXPECT_EQ(Variant(-1e19).as_int(), INT64_MIN);
    EXPECT_EQ(Variant(std::nan("")).as_int(), 0);
    EXPECT_EQ(Variant("99999999999999999999").as_int(), 0);
}

// An int setting holding one of an enum's values takes no other number.
class Lamp : public Object {
    GCLASS(Lamp, Object)
public:
    enum Mode { OFF, ON, BLINK };
    int mode = ON;
    // The last argument is the number of values, so 0 to 2 are allowed. It has to grow with
    // `Mode`, whose values must run from 0 without gaps.
    static void bind(Binder<Lamp>& b) { b.enum_setting("mode", &Lamp::mode, static_cast<int>(ON), 3); }
};
REGISTER_CLASS(Lamp, "test/lamp")

TEST(Binding, EnumSettingsTakeOnlyTheirValues) {
    Lamp lamp;
    EXPECT_TRUE(lamp.set("mode", 2));
    EXPECT_EQ(lamp.mode, Lamp::BLINK);
    // 9.0 is a whole number and would pass as a plain int, but it is no value of the enum; 1e19
    // gets the same message, not the one about the int range.
    for (const Variant& v : {Variant(3), Variant(-1), Variant(9.0), Variant(1e19)}) {
        console::Capture cap;
        EXPECT_FALSE(lamp.set("mode", v)) << v.to_string();
        EXPECT_EQ(lamp.mode, Lamp::BLINK) << v.to_string();
        EXPECT_EQ(cap.lines(), std::vector<std::string>{"ERROR: setting 'mode' expects one of 0 to 2, got " +
                                                        std::string(Variant::type_name(v.get_type())) + " (" +
                                                        v.to_string() + ")"});
    }
}

TEST(Signals, RunInConnectionOrderWithArguments) {
    Crate emitter, a, b;
    emitter.connect("opened", Callable(&a, "note"));
    emitter.connect("opened", Callable(&b, "note"));
    emitter.connect("opened", Callable(&a, "note", "bound"));
    std::vector<std::string> order;
    // A lambda still needs a receiver, here `b`, and gets the signal's arguments as one array.
    emitter.connect("opened", Callable(&b, [&](const Array& args) { order.push_back("lambda " + args[0].to_string()); }));
    emitter.emit_signal("opened", "now");
    EXPECT_EQ(a.log, (std::vector<std::string>{"now"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"now"}));
    EXPECT_EQ(order, (std::vector<std::string>{"lambda now"}));
}

TEST(Signals, DuplicateAndUndeclaredAreRefusedWithALine) {
    Crate emitter, r;
    console::Capture cap;
    EXPECT_TRUE(emitter.connect("opened", Callable(&r, "add")));
    // The same signal, receiver and method make a duplicate, even though the Callable is a new
    // one.
    EXPECT_FALSE(emitter.connect("opened", Callable(&r, "add")));
    EXPECT_FALSE(emitter.connect("closed", Callable(&r, "add")));
    EXPECT_EQ(cap.lines().size(), 2u);
    emitter.emit_signal("closed", 1);  // undeclared: nothing, silently
    EXPECT_EQ(cap.lines().size(), 2u);
}

TEST(Signals, ConnectionsDieWithTheirReceiver) {
    Crate emitter;
    Crate* r = new Crate();
    emitter.connect("opened", Callable(r, "note"));
    // Connections are matched by what the Callable refers to, so a second one built alike finds
    // the first.
    EXPECT_TRUE(emitter.is_connected("opened", Callable(r, "note")));
    delete r;
    // Deleting the receiver removes the connection itself, before anything is emitted.
    EXPECT_TRUE(emitter.get_connections("opened").empty());
    emitter.emit_signal("opened", "x");  // must not reach the freed receiver
}

TEST(Signals, OneShotAndDeferredFlags) {
    Crate emitter, r;
    emitter.connect("opened", Callable(&r, "note"), CONNECT_ONE_SHOT);
    emitter.emit_signal("opened", "1");
    // The first emission used up the connection, so this one adds nothing to the log.
    emitter.emit_signal("opened", "2");
    EXPECT_EQ(r.log, (std::vector<std::string>{"1"}));

    MessageQueue::get().clear();
    Crate d;
    emitter.connect("opened", Callable(&d, "note"), CONNECT_DEFERRED);
    emitter.emit_signal("opened", "later");
    // A deferred connection only queues the call; the argument waits with it until the flush.
    EXPECT_TRUE(d.log.empty());
    MessageQueue::get().flush();
    EXPECT_EQ(d.log, (std::vector<std::string>{"later"}));
}

TEST(Signals, HandlerDisconnectingALaterOneStopsIt) {
    Crate emitter, a, b;
    // Handlers run in connection order, so this one removes the next before its turn. The running
    // emission must respect that and not work through a stale list.
    emitter.connect("opened", Callable(&a, [&](const Array&) { emitter.disconnect("opened", Callable(&b, "note")); }));
    emitter.connect("opened", Callable(&b, "note"));
    emitter.emit_signal("opened", "x");
    EXPECT_TRUE(b.log.empty());
}

TEST(Handles, ReadAsNoneAfterFree) {
    Crate* c = new Crate();
    Handle<Crate> h(c);
    // The id is read while the object lives, since nothing may be asked of it after the delete.
    const ObjectID id = c->get_instance_id();
    EXPECT_EQ(h.get(), c);
    EXPECT_TRUE(is_instance_valid(h));
    delete c;
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_FALSE(is_instance_valid(h));
    EXPECT_FALSE(is_instance_valid(id));
    // Even if the new object takes over the old one's place, its identity differs, so the stale
    // handle must not come back to life.
    std::unique_ptr<Crate> reuse(new Crate());  // may take the same slot
    EXPECT_EQ(h.get(), nullptr);
}

TEST(MessageQueue, RunsInOrderIncludingCallsQueuedDuringTheFlush) {
    MessageQueue& q = MessageQueue::get();
    q.clear();
    Crate c;
    q.push(Callable(&c, [&](const Array&) {
        c.log.push_back("a");
        // This call is queued during the flush, behind "b", which was already waiting; the same
        // flush still runs it, giving a, b, c.
        c.call_deferred("note", "c");
    }));
    c.call_deferred("note", "b");
    Crate* gone = new Crate();
    gone->call_deferred("note", "never");
    // The queued call outlives its object and must be dropped at the flush.
    delete gone;
    q.flush();
    EXPECT_EQ(c.log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MessageQueue, KnowsWhetherAFlushIsRunning) {
    MessageQueue& q = MessageQueue::get();
    q.clear();
    Crate c;
    bool during = false;
    // The flag can only be seen as true from inside a queued call, so the lambda copies it out.
    q.push(Callable(&c, [&](const Array&) { during = q.flushing(); }));
    EXPECT_FALSE(q.flushing());
    q.flush();
    EXPECT_TRUE(during);
    EXPECT_FALSE(q.flushing());
}

TEST(MessageQueue, ARequeueingCallStopsAtTheBoundWithOneWarning) {
    MessageQueue& q = MessageQueue::get();
    q.clear();
    Crate c;
    int runs = 0;
    // Each run queues exactly one successor, so without a bound the flush would never end. A
    // std::function is used because the lambda must refer to itself.
    std::function<void()> again = [&] {
        ++runs;
        q.push(Callable(&c, [&](const Array&) { again(); }));
    };
    q.push(Callable(&c, [&](const Array&) { again(); }));
    console::Capture cap;
    // The bound counts calls: 1000 run, and the one queued by the last of them stays behind.
    q.flush(1000);
    EXPECT_EQ(runs, 1000);
    EXPECT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(q.size(), 1u);  // the rest waits for the next flush
    // The remaining call refers to local variables of this test, so it must not stay in the shared
    // queue.
    q.clear();
}

}  // namespace
}  // namespace engine

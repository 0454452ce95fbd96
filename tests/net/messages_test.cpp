// The shared schema: what one side encodes the other decodes unchanged, and anything that
// breaks a rule is refused on both sides.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "net/wire/messages.h"

namespace {

using namespace net;

// Tests the wire codec from both ends: messages go through encode and back through decode_client
// or decode_server, and broken packets or messages must be refused by either side. Most tests
// start from bytes_of, which encodes a message expected to be valid; its EXPECT records a failure
// without stopping the test, so the caller still gets a vector. The last test joins both halves by
// mutating valid packets and encoding again whatever still decodes.
std::vector<std::uint8_t> bytes_of(const auto& m) {
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(encode(m, out));
    return out;
}

TEST(Messages, ClientMessagesRoundTrip) {
    // The arguments take in a negative integer and multi-byte UTF-8 text, so sign and byte length
    // both have to survive the trip.
    msg::CallRequest call{
        make_object_id(2, 7), "RPC_Set_Skin", true, {std::int32_t{3}, std::int32_t{-1}, std::string("김민수")}};
    auto back = decode_client(bytes_of(call));
    ASSERT_TRUE(back);
    const auto& got = std::get<msg::CallRequest>(*back);
    EXPECT_EQ(got.object, call.object);
    EXPECT_EQ(got.method, call.method);
    EXPECT_TRUE(got.buffered);
    EXPECT_EQ(got.args, call.args);

    // Position and rotation are compared exactly, so the floats must travel at full precision. The
    // quaternion is slightly short of unit length (0.81 + 0.1849 = 0.9949 squared), so normalising
    // it on the way would fail the test too.
    msg::State state{make_object_id(1, 1), 12.5, {-1.23f, 0.0f, 40.0f}, glm::quat(0.9f, 0.0f, 0.43f, 0.0f), {0, 0, 30}};
    const auto encoded = bytes_of(state);
    EXPECT_EQ(encoded.size(), msg::kStateBytes);
    auto state_back = decode_client(encoded);
    ASSERT_TRUE(state_back);
    EXPECT_EQ(std::get<msg::State>(*state_back).position, state.position);
    EXPECT_EQ(std::get<msg::State>(*state_back).rotation, state.rotation);

    msg::Hello hello{kProtocolVersion, "1", "Ann"};
    auto hello_back = decode_client(bytes_of(hello));
    ASSERT_TRUE(hello_back);
    EXPECT_EQ(std::get<msg::Hello>(*hello_back).nickname, "Ann");
}

TEST(Messages, ServerMessagesRoundTrip) {
    msg::Joined joined{9, 2, 1, 2, "Stage_Battle", {{1, "Ann"}, {2, "Bo"}}};
    auto back = decode_server(bytes_of(joined));
    ASSERT_TRUE(back);
    const auto& got = std::get<msg::Joined>(*back);
    EXPECT_EQ(got.room, 9u);
    EXPECT_EQ(got.scene, "Stage_Battle");
    EXPECT_EQ(got.players, joined.players);
}

TEST(Messages, EachSideDecodesOnlyWhatTheOtherSends) {
    // The bytes are valid in each case; only the direction is wrong, so the refusal has to come
    // from the message type.
    EXPECT_FALSE(decode_server(bytes_of(msg::Hello{kProtocolVersion, "1", "Ann"})));
    EXPECT_FALSE(decode_client(bytes_of(msg::Welcome{1, 2.0})));
    // States go both ways.
    EXPECT_TRUE(decode_server(bytes_of(msg::State{})));
}

TEST(Messages, MalformedPacketsAreRefused) {
    const auto hello = bytes_of(msg::Hello{kProtocolVersion, "1", "Ann"});
    // Takes the packet by value, so each case damages its own copy and hello stays intact for the
    // next.
    auto with = [](std::vector<std::uint8_t> b, auto change) {
        change(b);
        return b;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::uint8_t> nan_state;
    {
        msg::State s;
        nan_state = bytes_of(s);
        // Skips the type byte, the 4-byte object id and the 8-byte time, which puts x at offset
        // 13. The NaN is patched in after encoding because the writer is expected to refuse such a
        // message itself.
        std::memcpy(nan_state.data() + 1 + 4 + 8, &nan, sizeof nan);  // position.x
    }
    struct Case {
        const char* what;
        std::vector<std::uint8_t> packet;
    };
    // The edits rely on the field layout. In hello, byte 3 is the length of the text "1", after
    // the type and a two-byte version; 200 runs far past the end. In the CallRequest, offset 1 + 4
    // + 1 + 1 = 7 skips type, object id, method length and "M" to reach the bool. With no
    // arguments the last byte is the value count, so 9 exceeds the limit. An int32 argument is a
    // tag and four bytes, which puts its tag five from the end. A change to the layout means
    // working these offsets out again.
    const Case cases[] = {
        {"empty", {}},
        {"unknown type", {200, 0, 0}},
        {"truncated", with(hello, [](auto& b) { b.pop_back(); })},
        {"trailing byte", with(hello, [](auto& b) { b.push_back(0); })},
        {"text longer than the packet", with(hello, [](auto& b) { b[3] = 200; })},
        {"empty nickname", {static_cast<std::uint8_t>(Type::Hello), 1, 0, 1, '1', 0}},
        {"invalid UTF-8 nickname", with(hello, [](auto& b) { b.back() = 0xFF; })},
        {"control character in nickname", with(hello, [](auto& b) { b.back() = '\n'; })},
        {"non-finite position", nan_state},
        {"bad bool", with(bytes_of(msg::CallRequest{1, "M", false, {}}), [](auto& b) { b[1 + 4 + 1 + 1] = 7; })},
        {"too many values", with(bytes_of(msg::CallRequest{1, "M", false, {}}), [](auto& b) { b.back() = 9; })},
        {"unknown value tag",
         with(bytes_of(msg::CallRequest{1, "M", false, {std::int32_t{1}}}), [](auto& b) { b[b.size() - 5] = 9; })},
        {"longer than a message may be", std::vector<std::uint8_t>(kMaxMessageBytes + 1, 2)},
    };
    for (const Case& c : cases) EXPECT_FALSE(decode_client(c.packet)) << c.what;
}

TEST(Messages, WriterRefusesWhatReadersWouldRefuse) {
    // Starts with one byte already in place, so a refused encode that cleared the buffer or left
    // half a message behind would show in the last check. The cases share this buffer and run in
    // the order listed.
    std::vector<std::uint8_t> out{42};
    const struct {
        const char* what;
        bool encoded;
    } cases[] = {
        {"space in a method name", encode(msg::CallRequest{1, "RPC Set", false, {}}, out)},
        {"nine values", encode(msg::CallRequest{1, "M", false, std::vector<Value>(9, std::int32_t{0})}, out)},
        {"long string value",
         encode(msg::CallRequest{1, "M", false, {std::string(wire::kMaxValueText + 1, 'a')}}, out)},
        {"NaN time", encode(msg::State{1, std::nan(""), {}, {}, {}}, out)},
        {"nickname too long", encode(msg::Hello{kProtocolVersion, "1", std::string(kMaxNicknameBytes + 1, 'a')}, out)},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.encoded) << c.what;
    EXPECT_EQ(out, std::vector<std::uint8_t>{42}) << "a refused message leaves the buffer as it was";
}

TEST(Messages, TextRules) {
    using wire::Text;
    EXPECT_TRUE(wire::text_allowed("Prefabs/SportCar03_A_U", Text::Token, 1, 64));
    EXPECT_FALSE(wire::text_allowed("a b", Text::Token, 1, 64));
    EXPECT_TRUE(wire::text_allowed("종합 점수", Text::Name, 1, 64));
    // The two bytes would decode to '/' (0x2F), which has a one-byte form. The minimum length is 0
    // here, so the refusal cannot be blamed on short text.
    EXPECT_FALSE(wire::text_allowed("\xC0\xAF", Text::Name, 0, 64)) << "overlong form";
    // These bytes would decode to U+D800, which is reserved for UTF-16 pairs and not valid in
    // UTF-8.
    EXPECT_FALSE(wire::text_allowed("\xED\xA0\x80", Text::Name, 0, 64)) << "surrogate";
    EXPECT_FALSE(wire::text_allowed("abcd", Text::Name, 0, 3));
}

}  // namespace

namespace {

// Whatever a reader accepts, the writer gives back byte for byte: the two sides of every field
// list agree. Mutated valid packets reach deep into the field rules; none may crash a decoder.
TEST(Messages, AnythingDecodedEncodesBackToTheSameBytes) {
    // Messages from both directions, with int, float, bool and string arguments among them, so
    // edits can land in many kinds of field.
    const std::vector<std::vector<std::uint8_t>> seeds = {
        bytes_of(msg::Hello{kProtocolVersion, "1", "Ann"}),
        bytes_of(msg::CallRequest{
            make_object_id(1, 2), "RPC_Set_Skin", true, {std::int32_t{1}, 2.5f, true, std::string("x")}}),
        bytes_of(msg::State{3, 1.0, {1, 2, 3}, {1, 0, 0, 0}, {0, 0, 1}}),
        bytes_of(msg::Instantiate{make_object_id(1, 1), "Prefabs/Car", {}, {1, 0, 0, 0}, 0}),
        bytes_of(msg::Joined{1, 1, 1, 2, "Stage_Battle", {{1, "Ann"}}}),
        bytes_of(msg::CallDelivery{1, 1, "M", {std::string("김")}}),
        bytes_of(msg::TimeReply{1.0, 2.0}),
    };
    // A fixed seed with plain remainders instead of library distributions gives the same edits on
    // each run, so a failure can be repeated.
    std::mt19937 random(12345);
    int decoded = 0;
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::uint8_t> packet = seeds[std::size_t(round) % seeds.size()];
        const int edits = 1 + int(random() % 3);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size: an insert there appends, while overwrite and erase
            // have nothing to act on and skip it.
            const std::size_t at = random() % (packet.size() + 1);
            switch (random() % 3) {
                case 0:
                    if (at < packet.size()) packet[at] = std::uint8_t(random());
                    break;
                case 1:
                    packet.insert(packet.begin() + long(at), std::uint8_t(random()));
                    break;
                default:
                    if (at < packet.size()) packet.erase(packet.begin() + long(at));
            }
        }
        std::vector<std::uint8_t> again;
        // Both decoders try each packet, so a valid State counts twice. Comparing bytes rather
        // than fields also catches a decoder that accepts two spellings of one value, such as 7
        // for true, since only one of them would come back.
        if (auto m = decode_client(packet)) {
            ++decoded;
            std::visit([&](const auto& message) { EXPECT_TRUE(encode(message, again)); }, *m);
            EXPECT_EQ(again, packet);
        }
        again.clear();
        if (auto m = decode_server(packet)) {
            ++decoded;
            std::visit([&](const auto& message) { EXPECT_TRUE(encode(message, again)); }, *m);
            EXPECT_EQ(again, packet);
        }
    }
    // Without this the test would pass even if the decoders refused everything.
    EXPECT_GT(decoded, 100) << "the mutations should leave some packets valid";
}

}  // namespace

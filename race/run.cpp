/*
 * Packs a run into a compact byte string and unpacks it again. Nothing in the bytes names a field,
 * so Decode_Run must read through Reader in exactly the order in which Encode_Run writes through
 * Writer, and a change of layout needs both sides and FORMAT_VERSION changed. Event frames and
 * track points are stored as differences, which both sides follow with running values. Reader
 * remembers a failure, so the decoder can read a group of fields first and ask Ok afterwards.
 */
#include "race/run.h"

#include <bit>
#include <cstdio>

namespace {

constexpr std::string_view MAGIC = "DORUN";
constexpr std::uint8_t FORMAT_VERSION = 1;
// Longer texts than these are not a run of ours.
constexpr std::size_t TEXT_MAX = 64;
constexpr std::size_t EVENTS_MAX = 1u << 20;
constexpr double STEP_PHASE_MAX = 1.0;

// Unsigned LEB128 varints; signed values are zigzagged first.
class Writer {
public:
    // Seven bits go into a byte, lowest first, and the high bit says that more follow: 300 becomes
    // 0xAC 0x02.
    void Unsigned(std::uint64_t value) {
        while (value >= 0x80) {
            m_Bytes.push_back(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        m_Bytes.push_back(static_cast<char>(value));
    }
    void Signed(std::int64_t value) {
        // The right shift gives all ones for a negative value, so 0, -1, 1, -2 become 0, 1, 2, 3
        // and small numbers of either sign stay short.
        Unsigned((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    void Fixed64(std::uint64_t value) {
        // Written low byte first by shifting, so the file does not depend on the machine's byte
        // order.
        for (int i = 0; i < 8; ++i) m_Bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
    void Text(std::string_view text) {
        Unsigned(text.size());
        m_Bytes.append(text);
    }
    void Raw(std::string_view bytes) { m_Bytes.append(bytes); }
    std::string Take() { return std::move(m_Bytes); }

private:
    std::string m_Bytes;
};

// Only views the bytes, so the caller's buffer must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view bytes) : m_Bytes(bytes) {}
    bool Ok() const { return m_Ok; }
    bool At_End() const { return m_Pos == m_Bytes.size(); }

    std::uint64_t Unsigned() {
        std::uint64_t value = 0;
        // Ten bytes at most, with shifts 0 to 63; a tenth byte that still announces another one is
        // a failure.
        for (int shift = 0; shift < 64; shift += 7) {
            if (m_Pos >= m_Bytes.size()) return Fail();
            const auto byte = static_cast<std::uint8_t>(m_Bytes[m_Pos++]);
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        return Fail();
    }
    std::int64_t Signed() {
        // Undoes the zigzag: raw 3 gives 1 ^ -1, which is -2.
        const std::uint64_t raw = Unsigned();
        return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
    }
    int Int() { return static_cast<int>(Signed()); }
    std::uint64_t Fixed64() {
        // m_Pos never passes the end, so this unsigned subtraction cannot wrap.
        if (m_Bytes.size() - m_Pos < 8) return Fail();
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(m_Bytes[m_Pos++])) << (8 * i);
        return value;
    }
    std::string Text() {
        const std::uint64_t size = Unsigned();
        // The length is checked against the limit and the remaining bytes before anything is
        // copied.
        if (!m_Ok || size > TEXT_MAX || m_Bytes.size() - m_Pos < size) return Fail(), std::string();
        std::string text(m_Bytes.substr(m_Pos, size));
        m_Pos += size;
        return text;
    }
    bool Expect(std::string_view bytes) {
        if (m_Bytes.substr(m_Pos, bytes.size()) != bytes) return Fail(), false;
        m_Pos += bytes.size();
        return true;
    }

private:
    // Moves to the end so that later number reads fail as well and yield 0. At_End is then true
    // too, so it means a complete read only when Ok also holds.
    std::uint64_t Fail() {
        m_Ok = false;
        m_Pos = m_Bytes.size();
        return 0;
    }
    std::string_view m_Bytes;
    std::size_t m_Pos = 0;
    bool m_Ok = true;
};

// The array's length is not written; both sides take it from the type, so resizing one of these
// arrays changes the file format.
template <std::size_t N>
void Write_Ints(Writer& out, const std::array<int, N>& values) {
    for (int value : values) out.Signed(value);
}

template <std::size_t N>
void Read_Ints(Reader& in, std::array<int, N>& values) {
    for (int& value : values) value = in.Int();
}

// Held controls and presses carry their value in the event's code; the two measured controls
// carry it after the code.
bool Measured(Run_Channel channel) { return channel == Run_Channel::Tilt || channel == Run_Channel::Pointer_X; }

}  // namespace

std::string Encode_Run(const Run& run) {
    Writer out;
    out.Raw(MAGIC);
    out.Unsigned(FORMAT_VERSION);
    const Run_Start& start = run.Start;
    out.Text(start.Game_Version);
    out.Text(start.Stage);
    out.Text(start.Player_Name);
    out.Unsigned(static_cast<std::uint64_t>(start.Daily_Date));
    out.Fixed64(start.Random_State);
    // The bit pattern is kept, so a replay starts from exactly the same double.
    out.Fixed64(std::bit_cast<std::uint64_t>(start.Step_Phase));
    for (int value : {start.Select_Car, start.UI_Auto, start.UI_Tilt, start.UI_Sensitivity, start.UI_Camera})
        out.Signed(value);
    Write_Ints(out, start.Item_Select);
    for (const Run_Car& car : start.Cars) {
        out.Signed(car.My);
        out.Signed(car.Select_Skin);
        Write_Ints(out, car.Skin);
        Write_Ints(out, car.Ability);
        Write_Ints(out, car.Skin_Lv);
    }

    out.Unsigned(run.Events.size());
    std::uint32_t frame = 0;
    for (const Run_Event& event : run.Events) {
        // The difference is unsigned, so events must be in frame order. Frames 10, 10, 25 are
        // written as 10, 0, 15.
        out.Unsigned(event.Frame - frame);
        frame = event.Frame;
        // code: channel, phase, and for held controls the value.
        const auto channel = static_cast<unsigned>(event.Channel);
        const unsigned value_bit = Measured(event.Channel) ? 0u : (event.Value != 0 ? 1u : 0u);
        // Bit 0 is the value, bits 1 and 2 the phase, the rest the channel: Brake (3) pressed in
        // After_Updates (1) gives 24 + 2 + 1 = 27. Channels up to 15 fit in one byte.
        out.Unsigned((channel << 3) | (static_cast<unsigned>(event.Phase) << 1) | value_bit);
        if (Measured(event.Channel)) out.Signed(event.Value);
    }
    out.Unsigned(run.End.Frames);
    out.Fixed64(run.End.Hash);
    out.Signed(run.End.Score);
    // x as the change from the last point; z, which grows about evenly, as the change of its
    // change: a car at steady speed costs a byte or two a point.
    out.Unsigned(run.Track.size());
    std::int64_t x = 0, z = 0, z_step = 0;
    for (const Run_Track_Point& point : run.Track) {
        out.Signed(point.X_Cm - x);
        // Z values 100, 250, 400, 560 have steps 100, 150, 150, 160 and are written as 100, 50, 0,
        // 10.
        out.Signed((point.Z_Cm - z) - z_step);
        // Must come before z is overwritten, as it needs the previous point.
        z_step = point.Z_Cm - z;
        x = point.X_Cm;
        z = point.Z_Cm;
    }
    return out.Take();
}

std::optional<Run> Decode_Run(std::string_view bytes, std::string& reason) {
    Reader in(bytes);
    if (!in.Expect(MAGIC)) {
        reason = "not a run file";
        return std::nullopt;
    }
    // Checked before any other field, because the layout below holds for this version alone.
    if (const std::uint64_t version = in.Unsigned(); version != FORMAT_VERSION) {
        reason =
            "a run of format " + std::to_string(version) + ", this game reads format " + std::to_string(FORMAT_VERSION);
        return std::nullopt;
    }
    Run run;
    Run_Start& start = run.Start;
    start.Game_Version = in.Text();
    start.Stage = in.Text();
    start.Player_Name = in.Text();
    start.Daily_Date = static_cast<int>(in.Unsigned());
    start.Random_State = in.Fixed64();
    start.Step_Phase = std::bit_cast<double>(in.Fixed64());
    // What waits for the next fixed step: never more than a frame's worth of steps.
    if (in.Ok() && !(start.Step_Phase >= 0.0 && start.Step_Phase <= STEP_PHASE_MAX)) {
        reason = "the run's step phase is not a time";
        return std::nullopt;
    }
    for (int* value : {&start.Select_Car, &start.UI_Auto, &start.UI_Tilt, &start.UI_Sensitivity, &start.UI_Camera})
        *value = in.Int();
    Read_Ints(in, start.Item_Select);
    for (Run_Car& car : start.Cars) {
        car.My = in.Int();
        car.Select_Skin = in.Int();
        Read_Ints(in, car.Skin);
        Read_Ints(in, car.Ability);
        Read_Ints(in, car.Skin_Lv);
    }

    const std::uint64_t count = in.Unsigned();
    // An event takes at least two bytes, so a count above the file's size cannot be true. Checking
    // first also bounds the reserve below.
    if (!in.Ok() || count > EVENTS_MAX || count > bytes.size()) {
        reason = "the run is cut short";
        return std::nullopt;
    }
    run.Events.reserve(count);
    std::uint32_t frame = 0;
    // Stops at the first failed read. An event filled with zeros by that failure may already be in
    // the list, but the Ok check after the loop discards the whole run.
    for (std::uint64_t i = 0; i < count && in.Ok(); ++i) {
        Run_Event event;
        frame += static_cast<std::uint32_t>(in.Unsigned());
        event.Frame = frame;
        const std::uint64_t code = in.Unsigned();
        const std::uint64_t channel = code >> 3, phase = (code >> 1) & 3u;
        // Two bits can hold a phase of 3, which is no phase, so both numbers are checked before
        // they are cast to the enums.
        if (channel >= static_cast<std::uint64_t>(Run_Channel::Count) ||
            phase >= static_cast<std::uint64_t>(Run_Phase::Count)) {
            reason = "the run holds an unknown control";
            return std::nullopt;
        }
        event.Channel = static_cast<Run_Channel>(channel);
        event.Phase = static_cast<Run_Phase>(phase);
        event.Value = Measured(event.Channel) ? in.Int() : static_cast<int>(code & 1u);
        run.Events.push_back(event);
    }
    run.End.Frames = static_cast<std::uint32_t>(in.Unsigned());
    run.End.Hash = in.Fixed64();
    run.End.Score = in.Int();
    const std::uint64_t points = in.Unsigned();
    if (!in.Ok() || points > bytes.size()) {
        reason = "the run is cut short";
        return std::nullopt;
    }
    run.Track.reserve(points);
    // Sums in 64 bits, each checked to be a centimetre count a point can hold.
    constexpr std::int64_t TRACK_LIMIT = 1'000'000'000;
    const auto outside = [](std::int64_t v) { return v > TRACK_LIMIT || v < -TRACK_LIMIT; };
    std::int64_t x = 0, z = 0, z_step = 0;
    for (std::uint64_t i = 0; i < points && in.Ok(); ++i) {
        const std::int64_t dx = in.Signed(), dz = in.Signed();
        // Differences are checked before they are added: with every term within the limit, the
        // 64-bit sums cannot overflow.
        if (outside(dx) || outside(dz)) {
            reason = "the run's track leaves the road";
            return std::nullopt;
        }
        x += dx;
        // The step is updated before z, mirroring the encoder: 100, 50, 0, 10 give steps 100, 150,
        // 150, 160 and z 100, 250, 400, 560.
        z_step += dz;
        z += z_step;
        if (outside(x) || outside(z_step) || outside(z)) {
            reason = "the run's track leaves the road";
            return std::nullopt;
        }
        // TRACK_LIMIT is below the largest 32-bit int, so these casts lose nothing.
        run.Track.push_back({static_cast<int>(x), static_cast<int>(z)});
    }
    // Asked before At_End, since a failed reader also stands at the end and a truncated file would
    // otherwise pass.
    if (!in.Ok()) {
        reason = "the run is cut short";
        return std::nullopt;
    }
    if (!in.At_End()) {
        reason = "the run has bytes after its end";
        return std::nullopt;
    }
    return run;
}

std::string Run_End_Line(const Run_End& end) {
    // Room for "0x", 16 hex digits and the terminating null.
    char hash[19];
    std::snprintf(hash, sizeof hash, "0x%016llx", static_cast<unsigned long long>(end.Hash));
    return std::string("race end: hash ") + hash + " score " + std::to_string(end.Score);
}

// Collects what a director emits (events and log lines), for tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"

namespace testing_support {

// Owns a copy of the name, since the sink is handed only a view of it.
struct RecordedEvent {
    std::string name;
    engine::Fields fields;

    // Gives the first field with this key, or null. The pointer leads into this event and must not
    // outlive it.
    const engine::FieldValue* field(std::string_view key) const {
        for (const auto& f : fields)
            if (key == f.key) return &f.value;
        return nullptr;
    }
    // A missing field and one that holds no string both give an empty string.
    std::string text(std::string_view key) const {
        const auto* v = field(key);
        return v != nullptr && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v)
                                                                       : std::string();
    }
};

// The sink keeps a pointer to this object, so it must stay alive and in place while the director
// can emit.
class EventRecorder {
public:
    explicit EventRecorder(engine::Director& director) {
        engine::setLogEcho(false);
        director.setEventSink([this](std::string_view name, const engine::Fields& fields) {
            events.push_back({std::string(name), fields});
        });
    }

    std::vector<RecordedEvent> named(std::string_view name) const {
        std::vector<RecordedEvent> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    // Log lines whose text contains `part`.
    int logged(std::string_view part) const {
        int n = 0;
        for (const auto& e : events) {
            if (e.name != "log") continue;
            for (const auto& f : e.fields)
                if (std::holds_alternative<std::string>(f.value) &&
                    std::get<std::string>(f.value).find(part) != std::string::npos) {
                    ++n;
                    // Counts a log event once, even when several of its string fields contain the
                    // text.
                    break;
                }
        }
        return n;
    }
    // The sink stays connected, so recording goes on.
    void clear() { events.clear(); }

    std::vector<RecordedEvent> events;
};

}  // namespace testing_support

#pragma once
// Values made once per mesh (its box, its GPU buffers) and kept while the mesh lives. A mesh is
// named by its address; a weak pointer tells a mesh that died, and whose address came back for
// a new one, from the mesh that was cached; and a mesh rewritten in place says so by bumping its
// revision, which makes its value again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render_data.h"

namespace render {

template <class Value>
class PerMeshCache {
public:
    // The value of this mesh, made by make(mesh) on first use and again after each change.
    template <class Make>
    Value& get(const std::shared_ptr<const engine::Mesh>& mesh, Make&& make) {
        auto it = entries_.find(mesh.get());
        if (it == entries_.end()) {
            ++made_;
            return entries_.emplace(mesh.get(), Entry{mesh, mesh->revision, make(*mesh)}).first->second.value;
        }
        Entry& entry = it->second;
        if (entry.mesh.expired() || entry.revision != mesh->revision) {
            // Made again in place: the map keeps its node, so a mesh rewritten every frame
            // allocates nothing here.
            ++made_;
            entry.mesh = mesh;
            entry.revision = mesh->revision;
            entry.value = make(*mesh);
        }
        return entry.value;
    }

    // Lets go of the values of meshes that no longer exist.
    void prune() {
        std::erase_if(entries_, [](const auto& entry) { return entry.second.mesh.expired(); });
    }

    std::size_t size() const { return entries_.size(); }
    // How many values were ever made: grows when a mesh is new or has changed.
    std::size_t made() const { return made_; }

private:
    struct Entry {
        std::weak_ptr<const engine::Mesh> mesh;
        std::uint32_t revision;
        Value value;
    };
    std::unordered_map<const engine::Mesh*, Entry> entries_;
    std::size_t made_ = 0;
};

}  // namespace render

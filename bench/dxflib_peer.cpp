// dxflib adapter for the DXF read benchmark.
#include "bench/dxflib_peer.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <stdexcept>

namespace kelvo::bench {
namespace {

class Collector : public DL_CreationAdapter {
 public:
  explicit Collector(DxfReadResult& result) : result_(result) {}

  void addLayer(const DL_LayerData& data) override {
    result_.Layers.push_back({data.name, getAttributes().getColor()});
  }
  void addBlock(const DL_BlockData&) override { inBlock_ = true; }
  void endBlock() override { inBlock_ = false; }

  void addLine(const DL_LineData& d) override {
    DxfEntity& e = Add(EntityKind::Line);
    e.X1 = d.x1, e.Y1 = d.y1, e.Z1 = d.z1, e.X2 = d.x2, e.Y2 = d.y2, e.Z2 = d.z2;
  }
  void addCircle(const DL_CircleData& d) override {
    DxfEntity& e = Add(EntityKind::Circle);
    e.X1 = d.cx, e.Y1 = d.cy, e.Z1 = d.cz, e.X2 = d.radius;
  }
  void addArc(const DL_ArcData& d) override {
    DxfEntity& e = Add(EntityKind::Arc);
    e.X1 = d.cx, e.Y1 = d.cy, e.Z1 = d.cz, e.X2 = d.radius, e.Y2 = d.angle1, e.Z2 = d.angle2;
  }

 private:
  DxfEntity& Add(EntityKind kind) {
    // Entities of block definitions are not part of the view; keep them out of the count.
    static DxfEntity discarded;
    if (inBlock_) return discarded;
    DxfEntity& e = result_.Entities.emplace_back();
    e.Kind = kind;
    const DL_Attributes entityAttributes = getAttributes();
    e.Layer = entityAttributes.getLayer();
    e.Color = entityAttributes.getColor();
    return e;
  }

  DxfReadResult& result_;
  bool inBlock_ = false;
};

}  // namespace

DxfReadResult ReadWithDxflib(const std::filesystem::path& path) {
  DxfReadResult result;
  Collector collector(result);
  DL_Dxf dxf;
  if (!dxf.in(path.string(), &collector)) throw std::runtime_error("dxflib cannot read the file");
  return result;
}

}  // namespace kelvo::bench

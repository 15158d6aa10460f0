// GeneratedModel.
#include "standin/model_generator.h"

#include <random>

#include "standin/r2000_export.h"

namespace kelvo::testing {

// All values come from one generator in a fixed order, so adding, removing or reordering a draw
// changes every element after it for the same seed.
ModelState GeneratedModel(std::size_t elements, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> coordinate(-5.0, 105.0);
  std::uniform_int_distribution<int> percent(0, 99);
  const std::string layers[] = {"0", kSjisOutline, kSjisCenter, "HIDDEN"};

  ModelState model;
  model.SizeX = model.SizeY = model.SizeZ = 100;
  model.Scale = 25;
  for (std::size_t i = 0; i < model.Faces.size(); ++i) {
    FaceSlot& face = model.Faces[i];
    face.Size = face.Width = face.Height = face.UMax = face.VMax = 100;
    // The remainder goes to the first faces: 20 elements give 4, 4, 3, 3, 3 and 3.
    const std::size_t count = elements / 6 + (i < elements % 6 ? 1 : 0);
    face.Entities.reserve(count);
    for (std::size_t j = 0; j < count; ++j) {
      EntityRecord& r = face.Entities.emplace_back();
      const int kind = percent(random);
      r.Kind = kind < 70 ? EntityKind::Line : kind < 85 ? EntityKind::Circle : EntityKind::Arc;
      // Six numbers are drawn whatever the kind, so the kind does not shift the sequence for later
      // elements.
      r.X1 = coordinate(random), r.Y1 = coordinate(random), r.Z1 = coordinate(random);
      r.X2 = coordinate(random), r.Y2 = coordinate(random), r.Z2 = coordinate(random);
      // Gives -30 to 69, so negative, zero and positive colours all occur.
      r.Color = percent(random) - 30;
      r.Layer = layers[static_cast<std::size_t>(percent(random)) % 4];
    }
  }
  return model;
}

}  // namespace kelvo::testing

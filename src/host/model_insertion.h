// InsertModel and InsertWireframe: written as DXF and inserted into the host drawing at 0,0.
#pragma once

#include "host/host_link.h"
#include "host/workflow_environment.h"
#include "model/face_model.h"
#include "solid/solid.h"
#include "wireframe/wireframe.h"

namespace kelvo {

// Writes the model DXF into "Kelvo" under the application data folder and has the host insert
// it. Ends quietly when the model has no elements or there is no host; an application data
// folder the system cannot tell, or a file path too long to type, raises KelvoError.
void InsertModel(const ModelState& model, HostLink& link, WorkflowEnvironment& environment);

// The same for the reconstructed wireframe: its DXF, inserted with the same commands; ends
// quietly when it has no edges. With a solid (null when none fits), its faces go in too, for
// the host's hidden-line drawing.
void InsertWireframe(const Wireframe& wireframe, const Solid* solid, HostLink& link,
                     WorkflowEnvironment& environment);

}  // namespace kelvo

// The sample programs in the user's documents: where the "sample:" links find them, and the
// copy of the samples that come with the IDE, made at its first start.
#pragma once

#include <string>

namespace ide {

// The documents folder + "/Brambly/Samples": sample <name> is <name>/<name>.bas in it.
std::string UserSamplesFolder();

enum class SampleCopy {
    Copied,        // the folder did not exist and now holds the shipped samples
    AlreadyThere,  // the folder (or anything of that name) exists: it is the user's, left alone
    Failed,        // nothing to copy, or the copy could not be made; no folder was left behind
};

// Copies the shipped samples (a folder of sample folders, "samples" beside the IDE) to
// UserSamplesFolder when nothing of that name exists yet. The copy is made in a temporary folder
// beside it and renamed into place only when complete, and never replaces a folder that appeared
// in the meantime, so a child's own changes are never overwritten.
SampleCopy CopySamplesOnFirstStart(const std::string& shippedSamples);

}  // namespace ide

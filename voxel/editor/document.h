// Which file the editor works on, and whether it can be opened.
#pragma once

#include <cstdint>
#include <string>

#include "voxel/png/volume_document.h"

namespace voxel::editor {

inline constexpr const char* kUntitled = "Untitled.png";

// All arguments after the program's own path joined by single blanks.
std::string CommandLineText(int argc, char** argv);
// A file (not a folder) of that name exists.
bool FileExists(const std::string& name);

struct DocumentChoice {
  std::string name;
  bool exists = false;  // load it; otherwise the document starts empty
};
// The named file when it exists, else "Untitled.png" (loaded when it exists).
DocumentChoice ChooseDocument(const std::string& commandLine);

// What is wrong with a document that did not load, as "damaged", "missing",
// "not a file" ...; maxSide is the cap it was read with (0: the volume's).
std::string DocumentProblem(DocumentStatus status, int32_t maxSide = 0);
// Why a document cannot be opened ("it is damaged"); "" when it can.
std::string WhyNotLoadable(DocumentStatus status);
// "" when the document can be saved under its name, else why it never can
// be (a folder in its place, a folder that takes no file).
std::string WhyNotSavable(const std::string& name);

// Where the render volume goes when its own file cannot take it: a new
// file in the user's home folder, else in the temp folder, named after the
// document ("Untitled-recovered-1.png", the first number no file has).
// The path written, or "" when none could be; `why` gets the last failure.
std::string SaveRecoveryCopy(const std::string& documentName, std::string* why);

// The render volume's size and voxels as one number. A loaded document that
// still has its fingerprint at quit is not written back: a picture that was
// only looked at keeps what the document form cannot hold (16-bit samples,
// other chunks).
uint64_t DocumentFingerprint();

}  // namespace voxel::editor

namespace voxel::editor {

// The document's name for the whole run: the caption and the save at quit.
std::string& DocumentName();

}  // namespace voxel::editor

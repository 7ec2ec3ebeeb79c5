#pragma once
// Starting further lobby processes: the argument vectors of the two relaunches, and the
// private hand-over of a session ticket, which never appears on a command line (other local
// users can read those): it goes into a 0600 file of the user's private runtime folder whose
// name the new process gets, reads and deletes.
#include <string>
#include <vector>

namespace lobby {

// The lobby program beside the running one.
std::string LobbyProgramPath();

// {program, "/nonautomaticlogin"}.
std::vector<std::string> NonAutomaticArguments(const std::string& program);
// {program, "/registerstart", "/tfile=<ticket file>", "/id=<uid>", "/name=<name>"}: each value
// one argument, so a name cannot add switches. Empty when the ticket cannot be handed over.
std::vector<std::string> RegisteredArguments(const std::string& program, const std::string& ticket, int uid,
                                             const std::string& name);

// Writes the ticket into a new private file of the hand-over folder; answers its name (letters
// and digits only), empty on failure.
std::string WriteTicketFile(const std::string& ticket);
// Reads and deletes a file WriteTicketFile made. Only a plain name of that form inside the
// hand-over folder is accepted, so a command line cannot make the lobby read or delete any
// other file; empty otherwise.
std::string TakeTicketFile(const std::string& fileName);

// Starts the lobby with the arguments; neither waits for it nor ends. False when it could not
// be started.
bool StartLobbyProcess(const std::vector<std::string>& argv);

}  // namespace lobby

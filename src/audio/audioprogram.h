#pragma once
// The audio program's loop: requests read from the socket the game (or the editor) gave it,
// each carried out by the AudioServer, its replies written back; between requests, the server's
// looks at the time. It ends at Quit, when the other end closes the socket, or when the stream
// breaks (a frame that does not decode: nothing after it can be read).

namespace kalvon {

// The exit status: 0 after Quit or a closed socket, 3 for a broken stream.
int runAudioProgram(int socket);

} // namespace kalvon

// The program's three windows, one instance each, made by the program entry in
// this order and living until the program ends. Null outside that time (tests
// make a TF_Main of their own and may leave the others null).
#pragma once

class TF_Main;
class TF_About;
class TF_View;

extern TF_Main* F_Main;
extern TF_About* F_About;
extern TF_View* F_View;

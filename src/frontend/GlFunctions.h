#pragma once
// OpenGL 3.3 core functions. Mesa's libGL exports every core function, so the window calls them
// directly instead of through a loader.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

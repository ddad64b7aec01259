// Stands for a library's header.
#pragma once

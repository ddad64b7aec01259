// The binding, which only its port includes.
#pragma once

#pragma once
class LaWindow;

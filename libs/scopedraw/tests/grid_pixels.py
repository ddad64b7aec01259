"""Where the graticule's lines lie, from the grid rules alone (not from a painter).

Input: the plot entry's left, top, right, bottom. The graticule is drawn in the entry without its
last column and row; divisions truncate toward zero. Prints JSON.
"""
import json
import sys


def grid(left, top, right, bottom):
    right -= 1
    bottom -= 1
    h = bottom - top + 1
    w = right - left + 1
    cx = (left + right + 1) // 2
    cy = (top + bottom + 1) // 2
    return {
        'frame': [left, top, right, bottom],
        'majorRows': [top + i * h // 8 for i in range(1, 8)],
        'majorCols': [left + j * (w + 1) // 10 for j in range(1, 10)],
        'tickRows': [top + j * (h + 1) // 40 for j in range(1, 40) if j % 5],
        'tickCols': [left + k * (w + 1) // 50 for k in range(1, 50) if k % 5],
        'cx': cx,
        'cy': cy,
    }


if __name__ == '__main__':
    print(json.dumps(grid(*[int(a) for a in sys.argv[1:5]])))

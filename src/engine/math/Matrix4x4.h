/*
 * Builds, combines, applies and inverts the transforms that carry points between coordinate
 * spaces. Vectors are columns: the upper-left 3x3 block holds rotation and scale, and the fourth
 * column holds the translation. TRS makes a matrix from its parts, operator* chains two of them,
 * and MultiplyPoint or MultiplyVector applies the result. Inverse relies on Determinant to
 * recognise matrices that cannot be undone.
 */
#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace Engine {

// An affine 3D transform: a 4x4 matrix whose last row is always 0 0 0 1, so only three rows are kept.
struct Matrix4x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static constexpr Matrix4x4 Identity() { return {}; }

    // Euler angles in degrees compose as R = Ry * Rx * Rz: a vector turns about z first, then x, then y.
    static Matrix4x4 TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale) {
        constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
        Matrix4x4 r;
        // With no x or y turn only four entries differ from the identity that r starts as, so two
        // trigonometric calls do instead of six. At 90 degrees about z, cz is 0 and sz is 1, and
        // (1, 0, 0) goes to (0, 1, 0).
        if (eulerDegrees.x == 0.0f && eulerDegrees.y == 0.0f) {
            const float cz = std::cos(eulerDegrees.z * kDegToRad);
            const float sz = std::sin(eulerDegrees.z * kDegToRad);
            r.m[0][0] = cz;
            r.m[0][1] = -sz;
            r.m[1][0] = sz;
            r.m[1][1] = cz;
        } else {
            const float cx = std::cos(eulerDegrees.x * kDegToRad);
            const float sx = std::sin(eulerDegrees.x * kDegToRad);
            const float cy = std::cos(eulerDegrees.y * kDegToRad);
            const float sy = std::sin(eulerDegrees.y * kDegToRad);
            const float cz = std::cos(eulerDegrees.z * kDegToRad);
            const float sz = std::sin(eulerDegrees.z * kDegToRad);
            // The nine entries are Ry * Rx * Rz multiplied out; with x and y at zero they reduce
            // to the branch above.
            r.m[0][0] = cy * cz + sy * sx * sz;
            r.m[0][1] = -cy * sz + sy * sx * cz;
            r.m[0][2] = sy * cx;
            r.m[1][0] = cx * sz;
            r.m[1][1] = cx * cz;
            r.m[1][2] = -sx;
            r.m[2][0] = -sy * cz + cy * sx * sz;
            r.m[2][1] = sy * sz + cy * sx * cz;
            r.m[2][2] = cy * cx;
        }
        const float s[3] = {scale.x, scale.y, scale.z};
        const float t[3] = {translation.x, translation.y, translation.z};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Scaling columns rather than rows makes scale act before rotation, along the
                // local axes. With scale (2, 1, 1) and 90 degrees about z, (1, 0, 0) goes to (0,
                // 2, 0).
                r.m[row][col] *= s[col];
            }
            r.m[row][3] = t[row];
        }
        return r;
    }

    // The product applies o first and then this matrix, so a parent's matrix goes on the left of
    // its child's.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                float v = m[row][0] * o.m[0][col] + m[row][1] * o.m[1][col] + m[row][2] * o.m[2][col];
                // The unstored last row of o is 0 0 0 1, so this matrix's own translation enters
                // only the fourth column.
                if (col == 3) {
                    v += m[row][3];
                }
                r.m[row][col] = v;
            }
        }
        return r;
    }

    constexpr Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }

    // Leaves the translation out, as suits directions and offsets; scale still applies, so a unit
    // vector may change length.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }

    constexpr Vector3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }

    // The fixed last row lets the 3x3 block stand for the whole matrix. Rotation contributes a
    // factor of 1, so scale (2, 3, 4) gives 24, and mirroring one axis makes it negative.
    constexpr float Determinant() const {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }

    // A singular matrix (a zero scale somewhere) has no inverse; every point then maps to the origin,
    // which keeps callers finite instead of spreading infinities through the scene.
    Matrix4x4 Inverse() const {
        const float det = Determinant();
        Matrix4x4 r;
        // Very small scales count as singular too: 1e-7 on all three axes gives about 1e-21.
        if (std::fabs(det) < 1e-20f) {
            for (auto& row : r.m) {
                for (float& v : row) {
                    v = 0.0f;
                }
            }
            return r;
        }
        const float inv = 1.0f / det;
        // Each entry is a cofactor of the transposed 3x3 block divided by the determinant.
        r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
        r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
        r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
        r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
        r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
        r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
        r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
        r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
        r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
        const Vector3 t = Translation();
        for (int row = 0; row < 3; ++row) {
            // Undoing p' = A * p + t needs -A^-1 * t as the new translation, so the block above
            // must be filled first. With scale 2 and x translation 6, the inverse has scale 0.5
            // and x translation -3.
            r.m[row][3] = -(r.m[row][0] * t.x + r.m[row][1] * t.y + r.m[row][2] * t.z);
        }
        return r;
    }
};

}  // namespace Engine
